#pragma once
// A rider written straight into the cache's t_staff, for tests of the rider
// lists: one record with every column those lists read, its defaults a
// connected, working rider of company 300 under quarter 100.

#include <gtest/gtest.h>

#include <QString>

#include "localdb/DataUtils.h"

struct TestRider {
  qint32 no = 0;
  qint32 company = 300;
  qint32 quarter = 100;
  const char* name = "기사";
  const char* connected = "Y";
  const char* roles = "D";
  const char* status = "Y";
  const char* rest = "N";
  qint32 processCount = 0;
  const char* boss = "";
  double lng = 127.0345;
  double lat = 37.499;
  const char* id = "";  // "" is "r<no>"
  const char* cell = "";
  double total = 0;
  double readyManage = 0;
  qint32 group = 0;
  const char* groupColor = "";
};

inline void proc_SeedRider(const TestRider& r) {
  const TDbStatement statement(
      QStringLiteral("insert or replace into t_staff (no, company_no, company_name, quarter_no, quarter_name, id, "
                     "name, boss_name, roles, status_code, connected_yn, rest_yn, process_count, lng, lat, cell_no, "
                     "total_price, ready_manage_price, group_no, group_color) "
                     "values (?, ?, ?, ?, '본사', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {r.no, r.company, QStringLiteral("업체%1").arg(r.company), r.quarter,
       *r.id ? QString::fromUtf8(r.id) : QStringLiteral("r%1").arg(r.no), QString::fromUtf8(r.name),
       QString::fromUtf8(r.boss), QString::fromLatin1(r.roles), QString::fromLatin1(r.status),
       QString::fromLatin1(r.connected), QString::fromLatin1(r.rest), r.processCount, r.lng, r.lat,
       QString::fromLatin1(r.cell), r.total, r.readyManage, r.group, QString::fromLatin1(r.groupColor)});
  ASSERT_TRUE(DataUtils::func_DbUpdate(statement)) << statement.sql.toStdString();
}

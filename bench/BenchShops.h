#pragma once
// The shops of the desk benchmarks: `count` shops of company `companyNo` from
// number 1000 on, every third not connected, with deposits, coordinates,
// groups and the day's and month's counts.

#include <QString>

#include "localdb/DataUtils.h"

namespace BenchShops {

inline bool func_AddShops(int count, int companyNo) {
  TDbStatements inserts;
  for (int i = 0; i < count; ++i)
    inserts.append(TDbStatement(
        QStringLiteral("insert into t_shop (no, quarter_no, quarter_name, branch_no, branch_name, company_no, "
                       "company_name, id, boss_name, name, tel_no, status_code, connected_yn, total_price, lng, lat, "
                       "group_no, group_name, order_group_no, order_group_name, day_order_count, day_complete_count, "
                       "month_order_count, month_complete_count) "
                       "values (?, 100, '운영본사', 200, '강남지사', ?, '역삼지점', ?, ?, ?, ?, 'Y', ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?)"),
        {1000 + i, companyNo, QStringLiteral("shop%1").arg(1000 + i), QStringLiteral("사장%1").arg(i % 997),
         QStringLiteral("역삼분식 %1호점").arg(i), QStringLiteral("02-555-%1").arg(1000 + i % 9000),
         i % 3 == 0 ? QStringLiteral("N") : QStringLiteral("Y"), 12345.5 * (i % 40), 127.0 + i / 100000.0,
         37.4 + i / 100000.0, i % 5, QStringLiteral("지연%1").arg(i % 5), i % 7, QStringLiteral("주문%1").arg(i % 7),
         i % 30, i % 25, i % 900, i % 800}));
  return DataUtils::func_DbUpdate(inserts);
}

}  // namespace BenchShops

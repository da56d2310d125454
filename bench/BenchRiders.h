#pragma once
// The riders of the desk benchmarks: `count` riders of company 300 from
// number 20 on, every fifth not connected.

#include <QString>

#include "localdb/DataUtils.h"

namespace BenchRiders {

inline void proc_AddRiders(int count) {
  for (int i = 0; i < count; ++i)
    DataUtils::func_DbUpdate(TDbStatement(
        QStringLiteral("insert into t_staff (no, company_no, company_name, quarter_no, name, boss_name, roles, "
                       "status_code, connected_yn, rest_yn, process_count, lng, lat) "
                       "values (?, 300, '역삼지점', 100, ?, '', 'D', 'Y', ?, 'N', 0, 127.03, 37.5)"),
        {20 + i, QStringLiteral("김배달%1").arg(i), i % 5 == 0 ? QStringLiteral("N") : QStringLiteral("Y")}));
}

}  // namespace BenchRiders

#pragma once
// The cached members a company's member row (a rider in t_staff, a shop in
// t_shop) opens and closes with, declared once for both. See
// dto/RecordMembers.h; lines M(name, path, kind, use, column).

#include "dto/RecordMembers.h"

// clang-format off
// The number, the company and its levels, the login id and the owner's name.
#define TARSEL_MEMBER_ROW_HEAD(M) \
  M(no, no, Int, Cell, NotNull) \
  M(quarterNo, company.quarter.no, Int, Cell, Zero) \
  M(quarterName, company.quarter.name, Text, Cell, Plain) \
  M(branchNo, company.branch.no, Int, Cell, Zero) \
  M(branchName, company.branch.name, Text, Cell, Plain) \
  M(companyNo, company.no, Int, Cell, NotNull) \
  M(companyName, company.name, Text, Cell, Plain) \
  M(id, id, Text, Cell, Plain) \
  M(bossName, bossName, Text, Cell, Plain)

// The row's creation and change times, last in the table.
#define TARSEL_MEMBER_ROW_TIMES(M) \
  M(createdDt, createdDt, Text, Cell, Plain) \
  M(modifiedDt, modifiedDt, Text, Cell, Plain)
// clang-format on

#pragma once
// The cache columns a company's member row (a shop in t_shop, a rider in
// t_staff) shares: map = MemberColumns::head<T>() + TColumnMap<T>{...} + MemberColumns::times<T>().

#include "services/CacheWriter.h"

namespace MemberColumns {

// The number, the company and its levels, the login id and the owner's name.
template <class T>
CacheWriter::TColumnMap<T> head() {
  return {
      {"no", "no", [](const T& s) { return s.no; }},
      {"quarter_no", "company.quarter.no", [](const T& s) { return s.company.quarter.no; }},
      {"quarter_name", "company.quarter.name", [](const T& s) { return s.company.quarter.name; }},
      {"branch_no", "company.branch.no", [](const T& s) { return s.company.branch.no; }},
      {"branch_name", "company.branch.name", [](const T& s) { return s.company.branch.name; }},
      {"company_no", "company.no", [](const T& s) { return s.company.no; }},
      {"company_name", "company.name", [](const T& s) { return s.company.name; }},
      {"id", "id", [](const T& s) { return s.id; }},
      {"boss_name", "bossName", [](const T& s) { return s.bossName; }},
  };
}

// The row's creation and change times, last in the table.
template <class T>
CacheWriter::TColumnMap<T> times() {
  return {
      {"created_dt", "createdDt", [](const T& s) { return s.createdDt; }},
      {"modified_dt", "modifiedDt", [](const T& s) { return s.modifiedDt; }},
  };
}

}  // namespace MemberColumns

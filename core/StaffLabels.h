#pragma once
// Labels of a staff member's status, rights (roles) and delivery kinds for the
// rider grids.

#include <QString>

#include "core/CustomDataTypeDto.h"

// The single-code routines compare the code exactly with their table and set
// `label` to the matching label; for a code in no row `label` stays as it
// was. Each returns `label` afterwards.
// Status: "Y" "정상", "N" "중지", "D" "삭제".
QString func_GetStatusCodeName(const QString& code, QString& label);
// Roles: "M" "관리자", "D" "배달원", "MC" "업체관리", "MF" "직원관리",
// "MFR" "슈퍼관리자", "MS" "매장관리", "MV" "VAN 관리", "MD" "예치금관리",
// "MR" "렌트관리".
QString func_GetRoleName(const QString& code, QString& label);
// Delivery kinds: "F" "음식", "Q" "퀵서비스", "J" "심부름".
QString func_GetKindCodeName(const QString& code, QString& label);

// The labels of all codes in list order as comma text (func_ArgOfStringToText:
// "관리자,\"VAN 관리\""); a code in no table shows as the code itself, an empty
// code adds nothing; an empty list gives an empty text. `text` is set to the
// result, which is also returned.
QString func_GetRoleNames(const TArgOfString& codes, QString& text);
QString func_GetKindCodeNames(const TArgOfString& codes, QString& text);
// The role labels as a grid cell shows them: in list order, separated by
// commas, none in quote characters ("관리자,VAN 관리").
QString func_RoleNamesShown(const TArgOfString& codes);

/*
 * Looks up codes in three constant tables, one each for status, role and delivery kind. Single
 * codes go straight to findLabel; lists go through labelsOf, which calls it for each code, and are
 * then joined as quoted comma text or with plain commas.
 */
#include "core/StaffLabels.h"

#include "core/CommonUtils.h"

namespace {

struct LabelRow {
  const char16_t* code;
  const char16_t* label;
};

constexpr LabelRow statusLabels[] = {{u"Y", u"정상"}, {u"N", u"중지"}, {u"D", u"삭제"}};

constexpr LabelRow roleLabels[] = {
    {u"M", u"관리자"},     {u"D", u"배달원"},   {u"MC", u"업체관리"},   {u"MF", u"직원관리"},
    {u"MFR", u"슈퍼관리자"}, {u"MS", u"매장관리"}, {u"MV", u"VAN 관리"}, {u"MD", u"예치금관리"},
    {u"MR", u"렌트관리"},
};

constexpr LabelRow kindLabels[] = {{u"F", u"음식"}, {u"Q", u"퀵서비스"}, {u"J", u"심부름"}};

// The row count N is deduced from the table, so a new row needs no other change. On a miss the
// label is left untouched, and the callers build their fallback on that.
template <qsizetype N>
bool findLabel(const LabelRow (&rows)[N], const QString& code, QString& label) {
  for (const LabelRow& row : rows) {
    if (code == QStringView(row.code)) {
      label = QString::fromUtf16(row.label);
      return true;
    }
  }
  return false;
}

template <qsizetype N>
TArgOfString labelsOf(const LabelRow (&rows)[N], const TArgOfString& codes) {
  TArgOfString labels;
  labels.reserve(codes.size());
  for (const QString& code : codes) {
    // Skipped codes leave no gap: "M", "" and "D" give two labels, not three.
    if (code.isEmpty()) continue;
    QString label = code;  // a code in no row shows as itself
    findLabel(rows, code, label);
    labels << label;
  }
  return labels;
}

template <qsizetype N>
QString joinLabels(const LabelRow (&rows)[N], const TArgOfString& codes) {
  return func_ArgOfStringToText(labelsOf(rows, codes));
}

}  // namespace

QString func_GetStatusCodeName(const QString& code, QString& label) {
  findLabel(statusLabels, code, label);
  return label;
}

QString func_GetRoleName(const QString& code, QString& label) {
  findLabel(roleLabels, code, label);
  return label;
}

QString func_GetKindCodeName(const QString& code, QString& label) {
  findLabel(kindLabels, code, label);
  return label;
}

QString func_GetRoleNames(const TArgOfString& codes, QString& text) {
  text = joinLabels(roleLabels, codes);
  return text;
}

// Joins directly instead of through func_ArgOfStringToText, which would put quotes around a label
// with a blank.
QString func_RoleNamesShown(const TArgOfString& codes) { return labelsOf(roleLabels, codes).join(QLatin1Char(',')); }

QString func_GetKindCodeNames(const TArgOfString& codes, QString& text) {
  text = joinLabels(kindLabels, codes);
  return text;
}

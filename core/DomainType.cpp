/*
 * Turns short codes into Korean labels and converts flag letters to Booleans and back. Small
 * tables are scanned in place by lookUp(), while the "code│label" lists are split once into pairs,
 * kept for the life of the program and searched by findEntry(). Both searches run from the top and
 * compare exactly, case included, so the first matching row decides. The tables are not altered
 * after they are built.
 */
#include "core/DomainType.h"

#include <QList>
#include <QStringList>
#include <QPair>
#include <exception>

#include "core/CommonUtils.h"
#include "core/DomainTypeDepositKinds.h"
#include "core/DomainTypeDepositLedgerKinds.h"
#include "core/LogUtils.h"

namespace {

struct LabelRow {
  const char16_t* code;
  const char16_t* label;
};

// The caller chooses what an unlisted code gives; without a choice it is an empty text, which
// func_PaymentCodesText relies on to skip unknown codes.
QString lookUp(const LabelRow* rows, qsizetype count, const QString& code, const QString& otherwise = QString()) {
  for (qsizetype i = 0; i < count; ++i) {
    if (code == QStringView(rows[i].code)) return QString::fromUtf16(rows[i].label);
  }
  return otherwise;
}

// The row count is taken from the array type, so a row can be added to a table without changing a
// number elsewhere.
template <qsizetype N>
QString lookUp(const LabelRow (&rows)[N], const QString& code, const QString& otherwise = QString()) {
  return lookUp(rows, N, code, otherwise);
}

// The last three rows serve the one-letter complete status codes, which cannot collide with the
// two-letter process codes above them.
constexpr LabelRow processStatusLabels[] = {
    {u"SO", u"주문접수"},   {u"CO", u"강제배정"},   {u"CC", u"배차취소(C)"}, {u"DO", u"배차요청"},
    {u"DA", u"배차완료"},   {u"DT", u"시간초과"},   {u"DR", u"배차취소(R)"}, {u"CR", u"주문취소(C)"},
    {u"SR", u"주문취소(S)"}, {u"DB", u"픽업준비"},  {u"DP", u"픽업완료"},    {u"SE", u"취소완료(S)"},
    {u"CE", u"취소완료(C)"}, {u"DD", u"배송완료"},  {u"P", u"진행"},         {u"Y", u"완료"},
    {u"N", u"취소"},
};

constexpr LabelRow paymentLabels[] = {{u"C", u"카드"}, {u"A", u"선결"}, {u"T", u"현금"}, {u"N", u"쿠폰"}};

constexpr LabelRow cookStatusLabels[] = {{u"P", u"조리중"}, {u"Y", u"조리완료"}};

constexpr LabelRow manageFeeTypeLabels[] = {{u"D", u"일관리비"}, {u"C", u"건당관리비"}, {u"A", u"누적관리비"}};

// Each entry must keep its code before the bar and its label after it, because splitEntries()
// takes token 0 as the code and token 1 as the label.
constexpr const char16_t* companyLogKinds[] = {u"H│본사", u"Q│사업본사", u"B│지사", u"A│지점"};

using Entries = QList<QPair<QString, QString>>;

// Entries "code│label" split once into (code, label), in table order.
Entries splitEntries(const QStringList& texts) {
  Entries out;
  out.reserve(texts.size());
  for (const QString& text : texts) out.append({func_GetToken(text, 0, tokenBar), func_GetToken(text, 1, tokenBar)});
  return out;
}

// routine serves only the log line. After a logged exception the caller gets the same empty text
// as for an unknown code.
QString findEntry(const Entries& entries, const QString& code, const char* routine) {
  try {
    for (const auto& entry : entries) {
      if (entry.first == code) return entry.second;
    }
  } catch (const std::exception& e) {
    proc_WriteLog(QStringLiteral("DomainType"), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
  }
  return QString();
}

template <std::size_t N>
Entries utf8Entries(const std::array<const char*, N>& table) {
  QStringList texts;
  // The tables hold UTF-8 bytes, and the Korean labels and the bar take several bytes each, so a
  // Latin-1 conversion would garble both.
  for (const char* entry : table) texts << QString::fromUtf8(entry);
  return splitEntries(texts);
}

const Entries& depositEntries() {
  // Split on the first call only; the language makes this initialization safe when threads arrive
  // together.
  static const Entries entries = utf8Entries(DomainType::depositLogKinds);
  return entries;
}

const Entries& depositLedgerEntries() {
  static const Entries entries = utf8Entries(DomainType::depositLedgerKinds);
  return entries;
}

const Entries& companyEntries() {
  // The lambda is called on the spot so that the list can be const and still be filled by a loop.
  static const Entries entries = [] {
    QStringList texts;
    for (const char16_t* entry : companyLogKinds) texts << QString::fromUtf16(entry);
    return splitEntries(texts);
  }();
  return entries;
}

}  // namespace

QString func_ProcessStatusName(const QString& statusCode) { return lookUp(processStatusLabels, statusCode); }

QString func_PaymentCodesText(const QString& paymentCodes) {
  QString out;
  for (const QString& code : CommonUtils::readCommaText(paymentCodes)) {
    // Each label brings its own comma and the last one is cut off below: "C,T" builds "카드,현금," and
    // returns "카드,현금", while "C,X" returns "카드".
    const QString label = lookUp(paymentLabels, code);
    if (!label.isEmpty()) out += label + u',';
  }
  if (!out.isEmpty()) out.chop(1);
  return out;
}

QString func_CookStatusName(const QString& cookStatusCode) {
  return lookUp(cookStatusLabels, cookStatusCode, QStringLiteral("조리준비"));
}

QString func_ManageFeeTypeName(const QString& feeTypeCode) { return lookUp(manageFeeTypeLabels, feeTypeCode); }

// Case is ignored here but not in func_GetCompanyLogKind, so "h" counts as an upper level yet has
// no label.
bool func_UpperLevelKind(const QString& kindCode) {
  return kindCode.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0 ||
         kindCode.compare(QLatin1String("Q"), Qt::CaseInsensitive) == 0;
}

QString func_BoolToYN(bool value) { return value ? QStringLiteral("Y") : QStringLiteral("N"); }

// Empty text and "y" read as false just like "N", so the result cannot tell a missing flag from a
// negative one.
bool func_YNToBool(const QString& text) { return text == u"Y"; }

QString func_BoolToPF(bool value) { return value ? QStringLiteral("P") : QStringLiteral("F"); }

bool func_PFToBool(const QString& text) { return text == u"P"; }

namespace DomainType {

QString func_GetDepositLogKind(const QString& kindCode) {
  return findEntry(depositEntries(), kindCode, "func_GetDepositLogKind");
}

QString func_GetDepositLedgerKind(const QString& kindCode) {
  return findEntry(depositLedgerEntries(), kindCode, "func_GetDepositLedgerKind");
}

QString func_GetCompanyLogKind(const QString& companyKindCode) {
  return findEntry(companyEntries(), companyKindCode, "func_GetCompanyLogKind");
}

}  // namespace DomainType

/*
 * Judges typed text by its form alone, using patterns, prefixes and check digits. The e-mail,
 * identifier and password checks share one whole-text matcher. A registration number is first
 * reduced by func_IntegerDigits, and the length of the result then picks the check digit formula.
 * Nothing is kept between calls except the patterns, each built at its first use.
 */
#include "core/InputCheckUtils.h"

#include <QRegularExpression>
#include <array>

#include "core/CommonUtils.h"
#include "core/MessageDialogPort.h"

namespace {

// Whole-text patterns; an empty text never matches.
bool matchesWhole(const QRegularExpression& pattern, const QString& text) {
  // The identifier and password patterns end in * and would accept an empty text by themselves, so
  // it is refused here.
  return !text.isEmpty() && pattern.match(text).hasMatch();
}

const QRegularExpression& emailPattern() {
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\\.[a-zA-Z0-9.-]*[a-zA-Z0-9]+")));
  return pattern;
}

const QRegularExpression& idPattern() {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9_-]*")));
  return pattern;
}

const QRegularExpression& passwordPattern() {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9*!@#$]*")));
  return pattern;
}

constexpr std::array<const char16_t*, 24> phonePrefixes = {
    u"010", u"011", u"016", u"017", u"018", u"019", u"070", u"031", u"032", u"033", u"041", u"042",
    u"043", u"044", u"051", u"052", u"053", u"054", u"055", u"061", u"062", u"063", u"064", u"050"};

// Gives a digit's value only for '0' to '9', and i must lie inside the text; the callers test the
// length first.
int digitAt(const QString& digits, int i) { return digits.at(i).unicode() - u'0'; }

bool residentNumberValid(const QString& digits) {
  static constexpr int weights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += weights[i] * digitAt(digits, i);
  // A remainder of 0 gives 11 and a remainder of 1 gives 10, which the last % 10 turns into 1 and
  // 0. With a sum of 150, 150 % 11 is 7, so the thirteenth digit must be 4.
  return digitAt(digits, 12) == (11 - sum % 11) % 10;
}

bool businessNumberValid(const QString& digits) {
  static constexpr int weights[8] = {1, 3, 7, 1, 3, 7, 1, 3};
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += weights[i] * digitAt(digits, i);
  const int ninth = 5 * digitAt(digits, 8);
  // The two digits of the product are added separately: a ninth digit of 7 gives 35, which counts
  // as 3 + 5 = 8.
  sum += ninth / 10 + ninth % 10;
  // The outer % 10 covers a sum ending in 0, where 10 - 0 must give the check digit 0.
  return digitAt(digits, 9) == (10 - sum % 10) % 10;
}

}  // namespace

bool func_CheckLength(const QString& caption, const QString& text, int minimum, int maximum) {
  const qsizetype length = text.size();
  if (minimum > 0 && length < minimum) {
    func_ShowMessageDialog(caption, 1,
                           QStringLiteral("[%1] %2자 ~ %3자 입력해야 합니다.").arg(caption).arg(minimum).arg(maximum));
    return false;
  }
  if (length > 0 && length > maximum) {
    func_ShowMessageDialog(caption, 1, QStringLiteral("[%1] 최소입력은 %2자 이하 입력해야 합니다.").arg(caption).arg(maximum));
    return false;
  }
  return true;
}

bool func_IsEmail(const QString& text) { return matchesWhole(emailPattern(), text); }

bool func_CheckIdPassword(const QString& text, const QString& kind, int minimum, int maximum) {
  if (text.size() < minimum || text.size() > maximum) return false;
  const QString trimmed = CommonUtils::trimText(text);
  return matchesWhole(kind == u"id" ? idPattern() : passwordPattern(), trimmed);
}

bool func_IsPhoneNumber(const QString& text) {
  // This length test also keeps the at() calls below inside the text.
  if (text.size() <= 7) return false;
  const QStringView head3 = QStringView(text).left(3);
  for (const char16_t* prefix : phonePrefixes) {
    // A listed prefix decides at once: 010 followed by 1 passes, 010 followed by 0 fails without
    // reaching the tests below.
    if (head3.compare(QStringView(prefix), Qt::CaseInsensitive) == 0) return text.at(3) != u'0';
  }
  if (text.startsWith(u"02") && text.at(2) != u'0') return true;
  if (text.startsWith(u"0130")) return text.at(4) != u'0';
  return false;
}

bool func_CheckPhoneNo(const QString& text) { return func_IsPhoneNumber(text); }

bool func_CheckRegistrationNo(const QString& numberText, bool required) {
  const QString digits = func_IntegerDigits(numberText, QString());
  if (digits.isEmpty()) return !required;
  // Must come before the length tests: a minus and nine digits also make 10 characters, and the
  // sign would be reckoned as a digit.
  if (digits.startsWith(u'-')) return false;
  if (digits.size() == 13) return residentNumberValid(digits);
  if (digits.size() == 10) return businessNumberValid(digits);
  return false;
}

bool func_IsNumberOrBlank(const QString& text) {
  QString plain = text.trimmed();
  if (plain.isEmpty()) return true;
  plain.remove(QLatin1Char(','));
  static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
  return number.match(plain).hasMatch();
}

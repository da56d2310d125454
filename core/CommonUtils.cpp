/*
 * Converts between the texts of fields and messages and the program's numbers, amounts, lists,
 * dates and times. Number readers first filter the text to digits, sign and point, then cut or
 * parse it; failures are raised as TConvertError, which the list and option readers turn into 0.
 * Amounts are rounded to four decimals as a scaled integer before they become grouped whole units.
 * Lists go through one comma-text reader and writer. Date readers fall back to the current moment,
 * which comes from Clock, so a fixed clock steers them too. Apart from that clock the functions
 * share no state.
 */
#include "core/CommonUtils.h"

#include <rapidjson/document.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>

#include "core/Clock.h"

namespace {

// Plain ASCII digits. QChar's own test also accepts the digits of other scripts, which the
// arithmetic in readNumber would turn into wrong values.
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Blanks as the string-list rules see them: U+0001 to U+0020.
bool isListBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 0x20; }

// The one exit for failed conversions; textToLow32 and func_GetOptionInt catch exactly this type
// to fall back to 0.
[[noreturn]] void raiseConvert(const QString& message) { throw TConvertError(message.toStdString()); }

[[noreturn]] void raiseNotInteger(const QString& text) {
  raiseConvert(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// "-?digits" to a 64-bit value; false when it does not fit (or is not such a text).
bool parseInteger(const QString& text, qint64& value) {
  if (text.isEmpty() || text == u"-") return false;
  bool ok = false;
  value = text.toLongLong(&ok, 10);
  return ok;
}

std::string latin1(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// func_NumberText(text, "0") cut after `decimals` places.
QString cutDecimals(const QString& text, int decimals) {
  // Cuts and does not round: "12.987" with two decimals gives "12.98". With none the point stays,
  // "12.", which the float parser still accepts. A negative count works like 0.
  QString s = func_NumberText(text, QStringLiteral("0"));
  const qsizetype point = s.indexOf(u'.');
  if (point >= 0) s.truncate(point + 1 + qMax(0, decimals));
  return s;
}

template <typename Float>
Float parseFloat(const QString& numberText) {
  const std::string s = latin1(numberText);
  Float value{};
  // from_chars ignores the locale, so the point is the decimal mark everywhere. The end check
  // refuses a text that is a number only at its start.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
    raiseConvert(QStringLiteral("'%1' is not a valid floating point value").arg(numberText));
  }
  return value;
}

// Groups the digits of a non-negative number text in threes.
QString groupThousands(const QString& digits) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  const qsizetype n = digits.size();
  // A comma goes in wherever the digits still to come are a multiple of three: "1234567" has n =
  // 7, so commas stand before i = 1 and i = 4, giving 1,234,567.
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += u',';
    out += digits.at(i);
  }
  return out;
}

QString signedGrouped(bool negative, const QString& digits) {
  // Zero loses its sign here, so that no "-0" is shown.
  const bool zero = digits.isEmpty() || digits == u"0";
  return (negative && !zero ? QStringLiteral("-") : QString()) + groupThousands(zero ? QStringLiteral("0") : digits);
}

// The value rounded half away from zero to `decimals` places, from its
// 18-significant-digit decimal form. Returns the sign and the digits with the
// point placed (no separators); never a negative zero.
QString roundedFixed(double value, int decimals) {
  // The upper bound keeps the strings built below short, whatever count a caller passes.
  decimals = qBound(0, decimals, 100);
  const QString zeros(decimals, u'0');
  const QString zeroText = decimals > 0 ? QStringLiteral("0.") + zeros : QStringLiteral("0");
  if (!std::isfinite(value) || value == 0.0) return zeroText;

  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
  const std::string sci(buf, res.ptr);  // d.ddddddddddddddddde±XX
  const size_t ePos = sci.find('e');
  // Leaves out the point at index 1, so the digits form one run and intDigits alone says where the
  // point belongs.
  std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);  // 18 digits
  const int exponent = std::stoi(sci.substr(ePos + 1));
  // value = 0.digits × 10^(exponent + 1)
  int intDigits = exponent + 1;
  // 0.125 at two places: the exponent is -1, intDigits 0 and keep 2. The digit at index 2 is 5, so
  // "12" goes up to "13" and the result is 0.13.
  const int keep = intDigits + decimals;  // significant digits kept
  // The first significant digit lies at least two places behind the last one shown, so the value
  // cannot round up: 0.004 at one place has keep = -1 and gives 0.0.
  if (keep < 0) return zeroText;
  if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      // Carries the increment to the left through the nines.
      int i = keep - 1;
      for (; i >= 0; --i) {
        if (digits[static_cast<size_t>(i)] == '9') {
          digits[static_cast<size_t>(i)] = '0';
        } else {
          ++digits[static_cast<size_t>(i)];
          break;
        }
      }
      // The carry ran off the front: 9.5 at no places turns "9" into "0" and then "10", with one
      // more integer digit. It also serves keep = 0, where no digit is left: 0.05 at one place
      // becomes "1" with intDigits 0, so 0.1.
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++intDigits;
      }
    }
  } else {
    digits.append(static_cast<size_t>(keep) - digits.size(), '0');
  }
  // digits now hold intDigits + decimals digits (intDigits may be <= 0).
  std::string intPart;
  std::string fracPart;
  if (intDigits > 0) {
    intPart = digits.substr(0, static_cast<size_t>(intDigits));
    fracPart = digits.substr(static_cast<size_t>(intDigits));
  } else {
    intPart = "0";
    // A negative intDigits counts the zeros between the point and the first digit: 0.05 at two
    // places has intDigits -1 and digits "5", giving "05".
    fracPart = std::string(static_cast<size_t>(-intDigits), '0') + digits;
  }
  fracPart.resize(static_cast<size_t>(decimals), '0');
  // Tested after rounding, because a small negative value may have become zero: -0.004 at two
  // places is written 0.00 without a minus.
  const bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                       fracPart.find_first_not_of('0') == std::string::npos;
  QString out;
  if (value < 0 && !allZero) out += u'-';
  out += QString::fromLatin1(intPart.data(), static_cast<qsizetype>(intPart.size()));
  if (decimals > 0) {
    out += u'.';
    out += QString::fromLatin1(fracPart.data(), static_cast<qsizetype>(fracPart.size()));
  }
  return out;
}

// A double held as a currency amount: value × 10000 to the nearest integer
// (ties to even). False outside the currency range or for a value that is not
// a number.
bool toCurrency(double value, qint64& currency) {
  if (!std::isfinite(value)) return false;
  const long double scaled = static_cast<long double>(value) * 10000.0L;
  // Checked before the conversion, since llrint has no defined result for a value that does not
  // fit.
  if (scaled > static_cast<long double>(std::numeric_limits<qint64>::max()) ||
      scaled < static_cast<long double>(std::numeric_limits<qint64>::min())) {
    return false;
  }
  currency = std::llrint(scaled);
  return true;
}

// "#,##0" of a whole number given by its sign and magnitude, made in one
// buffer (a grid lays out tens of thousands of amounts at a time).
QString groupedNumber(bool negative, quint64 magnitude) {
  // The loop below writes nothing for zero, so it is answered here, and a sign given with it is
  // dropped.
  if (magnitude == 0) return QStringLiteral("0");
  // The largest magnitude has 20 digits; with 6 commas and a sign that is 27 characters. The text
  // is filled from the right end, so no reversing is needed.
  char16_t text[32];
  int at = int(std::size(text));
  for (int digits = 0; magnitude > 0; ++digits, magnitude /= 10) {
    if (digits > 0 && digits % 3 == 0) text[--at] = u',';
    text[--at] = char16_t(u'0' + magnitude % 10);
  }
  if (negative) text[--at] = u'-';
  return QString(reinterpret_cast<const QChar*>(text + at), qsizetype(std::size(text)) - at);
}

// "#,##0" of a currency amount: whole units, an exact .5 away from zero.
QString currencyMoneyText(qint64 currency) {
  // Division and remainder both keep the sign of the amount, hence the two tests: 1234.5 is held
  // as 12345000, giving 1234 and rest 5000, so 1235; -1234.5 gives -1235. The four-decimal
  // rounding came first, so 0.49996 is held as 5000 and shows as 1.
  qint64 whole = currency / 10000;
  const qint64 rest = currency % 10000;
  if (rest >= 5000) ++whole;
  if (rest <= -5000) --whole;
  const quint64 magnitude = whole < 0 ? 0 - static_cast<quint64>(whole) : static_cast<quint64>(whole);
  return groupedNumber(whole < 0, magnitude);
}

// ---- comma text

QString writeCommaText(const QStringList& items) {
  // A list with one empty item would otherwise be written like an empty list, and reading it back
  // would lose the item.
  if (items.size() == 1 && items.first().isEmpty()) return QStringLiteral("\"\"");
  QString out;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (i > 0) out += u',';
    const QString& item = items.at(i);
    bool quote = false;
    for (QChar c : item) {
      // These characters end an unquoted item in readCommaText, or open a quoted one, so an item
      // that holds one must be quoted to come back whole.
      if (c.unicode() <= 0x20 || c == u'"' || c == u',') {
        quote = true;
        break;
      }
    }
    if (quote) {
      out += u'"';
      QString inner = item;
      // A quote inside is doubled, which the reader turns back into one.
      out += inner.replace(u'"', QStringLiteral("\"\""));
      out += u'"';
    } else {
      out += item;
    }
  }
  return out;
}

// ---- date and time texts

void appendNumber(QString& out, int value, int width) {
  if (value < 0) {
    out += u'-';
    value = -value;
  }
  const QString digits = QString::number(value);
  // The width counts digits without the sign, and longer numbers are not cut: -5 at width 2 gives
  // -05.
  for (qsizetype i = digits.size(); i < width; ++i) out += u'0';
  out += digits;
}

QString dateText(const QDate& date, bool readable) {
  QString out;
  out.reserve(10);
  appendNumber(out, date.year(), 4);
  if (readable) out += u'-';
  appendNumber(out, date.month(), 2);
  if (readable) out += u'-';
  appendNumber(out, date.day(), 2);
  return out;
}

QString timeText(const QTime& time, bool readable, bool seconds = true) {
  QString out;
  out.reserve(8);
  appendNumber(out, time.hour(), 2);
  if (readable) out += u':';
  appendNumber(out, time.minute(), 2);
  if (seconds) {
    if (readable) out += u':';
    appendNumber(out, time.second(), 2);
  }
  return out;
}

QString dateTimeText(const QDateTime& dateTime, bool readable) {
  return dateText(dateTime.date(), readable) + (readable ? QStringLiteral(" ") : QString()) +
         timeText(dateTime.time(), readable);
}

QString dateTimeMsText(const QDateTime& dateTime, bool readable) {
  QString out = dateTimeText(dateTime, readable);
  if (readable) out += u'.';
  appendNumber(out, dateTime.time().msec(), 3);
  return out;
}

QDateTime nowToTheSecond() {
  const QDateTime now = Clock::now();
  // Drops the milliseconds, so the fallback has the same precision as a text read without a
  // fraction.
  return now.addMSecs(-now.time().msec());
}

// Reads 1 to `maxDigits` digits at pos.
bool readNumber(QStringView s, qsizetype& pos, int minDigits, int maxDigits, int& value) {
  // The digit limit also keeps value inside an int; callers ask for four at most. pos has moved
  // even when the result is false, so a caller must give up and not try another form from there.
  int count = 0;
  value = 0;
  while (pos < s.size() && count < maxDigits && isDigit(s.at(pos))) {
    value = value * 10 + (s.at(pos).unicode() - u'0');
    ++pos;
    ++count;
  }
  return count >= minDigits;
}

// "H:m", "H:m:s", "H:m:s.zzz" filling the whole view.
bool parseTime(QStringView s, QTime& time) {
  qsizetype pos = 0;
  int h = 0, m = 0, sec = 0, ms = 0;
  // Hour, colon and minute are required; seconds and the fraction may be missing.
  if (!readNumber(s, pos, 1, 2, h) || pos >= s.size() || s.at(pos) != u':') return false;
  ++pos;
  if (!readNumber(s, pos, 1, 2, m)) return false;
  if (pos < s.size()) {
    if (s.at(pos) != u':') return false;
    ++pos;
    if (!readNumber(s, pos, 1, 2, sec)) return false;
    if (pos < s.size()) {
      if (s.at(pos) != u'.') return false;
      ++pos;
      const qsizetype start = pos;
      if (!readNumber(s, pos, 1, 3, ms)) return false;
      // Scales the fraction by its length: ".5" is 500 ms and ".05" is 50 ms.
      for (qsizetype i = pos - start; i < 3; ++i) ms *= 10;
      if (pos != s.size()) return false;
    }
  }
  if (!QTime::isValid(h, m, sec, ms)) return false;
  time = QTime(h, m, sec, ms);
  return true;
}

// "yyyy-M-d" with "-", "/" or "." (one kind) filling the whole view.
bool parseDate(QStringView s, QDate& date) {
  qsizetype pos = 0;
  int y = 0, m = 0, d = 0;
  if (!readNumber(s, pos, 4, 4, y) || pos >= s.size()) return false;
  const QChar sep = s.at(pos);
  if (sep != u'-' && sep != u'/' && sep != u'.') return false;
  ++pos;
  // The second separator must equal the first, so "2024-05/01" is refused.
  if (!readNumber(s, pos, 1, 2, m) || pos >= s.size() || s.at(pos) != sep) return false;
  ++pos;
  if (!readNumber(s, pos, 1, 2, d) || pos != s.size()) return false;
  if (!QDate::isValid(y, m, d)) return false;
  date = QDate(y, m, d);
  return true;
}

bool allDigits(QStringView s) {
  for (QChar c : s) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// A date-time text in one of the forms func_SafeStrToDateTime reads.
bool parseDateTime(const QString& text, QDateTime& dateTime) {
  const QString t = CommonUtils::trimText(text);
  const QStringView s(t);
  // The compact forms are yyyyMMdd and yyyyMMddHHmmss; eight digits mean midnight of that day.
  if ((s.size() == 14 || s.size() == 8) && allDigits(s)) {
    const int y = s.mid(0, 4).toInt(), mo = s.mid(4, 2).toInt(), d = s.mid(6, 2).toInt();
    int h = 0, mi = 0, sec = 0;
    if (s.size() == 14) {
      h = s.mid(8, 2).toInt();
      mi = s.mid(10, 2).toInt();
      sec = s.mid(12, 2).toInt();
    }
    if (!QDate::isValid(y, mo, d) || !QTime::isValid(h, mi, sec)) return false;
    dateTime = QDateTime(QDate(y, mo, d), QTime(h, mi, sec));
    return true;
  }
  qsizetype split = s.indexOf(u' ');
  // T is looked for only when there is no blank. Whatever follows must be a full time for
  // parseTime, so a zone mark such as a final Z makes the text unreadable.
  if (split < 0) split = s.indexOf(u'T');
  QDate date;
  QTime time(0, 0);
  if (split < 0) {
    if (!parseDate(s, date)) return false;
  } else {
    QStringView timePart = s.mid(split + 1);
    while (!timePart.isEmpty() && timePart.front() == u' ') timePart = timePart.mid(1);
    if (!parseDate(s.left(split), date) || !parseTime(timePart, time)) return false;
  }
  dateTime = QDateTime(date, time);
  return dateTime.isValid();
}

[[noreturn]] void raiseInvalidDate() { raiseConvert(QStringLiteral("invalid date-time value")); }

// ---- JSON arrays

bool readJsonArray(const char* data, size_t size, QStringList& values) {
  rapidjson::Document doc;
  // The flag hands numbers over as their source text, so no digit is lost to a double and they
  // arrive in the string branch below.
  doc.Parse<rapidjson::kParseNumbersAsStringsFlag>(data, size);
  // Leaves before values is touched, so a caller keeps its old list when the text is no JSON
  // array.
  if (doc.HasParseError() || !doc.IsArray()) return false;
  values.clear();
  values.reserve(static_cast<qsizetype>(doc.Size()));
  for (const auto& element : doc.GetArray()) {
    if (element.IsString()) {
      values << QString::fromUtf8(element.GetString(), static_cast<qsizetype>(element.GetStringLength()));
    } else if (element.IsBool()) {
      values << (element.GetBool() ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (element.IsNull()) {
      values << QStringLiteral("null");
    } else {
      // A nested object or array becomes an empty text, so the later elements keep their
      // positions.
      values << QString();
    }
  }
  return true;
}

// Keeps the low 32 bits: 4294967297 becomes 1. Going through unsigned types makes the wrap well
// defined.
qint32 low32(qint64 value) { return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(value))); }

qint32 textToLow32(const QString& text) {
  try {
    // Two kinds of overflow differ: a number that fits 64 bits wraps to its low half, one beyond
    // them raises and becomes 0. func_TextToInt raises for both.
    return low32(func_TextToInt64(text));
  } catch (const TConvertError&) {
    return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------

namespace CommonUtils {

// Takes off everything up to U+0020 at both ends; wider blanks such as U+3000 stay. An untouched
// text is returned as it is, without a copy of its characters.
QString trimText(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 0x20) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 0x20) --end;
  if (begin == 0 && end == text.size()) return text;
  return text.mid(begin, end - begin);
}

// Outside quotes a blank separates items just as a comma does: "a b,c" gives a, b and c. Two
// commas in a row give an empty item.
QStringList readCommaText(const QString& commaText) {
  QStringList items;
  // The text ends at the first NUL. The loops rely on this: an unquoted item can then stop only at
  // a blank, a comma or the end, and each of these is passed over afterwards, so the reader always
  // moves on.
  qsizetype n = commaText.indexOf(QChar(0));
  if (n < 0) n = commaText.size();
  const QStringView s(commaText.constData(), n);
  qsizetype i = 0;
  while (i < n && isListBlank(s.at(i))) ++i;
  while (i < n) {
    QString item;
    if (s.at(i) == u'"') {
      ++i;
      while (i < n) {
        if (s.at(i) == u'"') {
          // A doubled quote stands for one quote and does not close the item. Without a closing
          // quote the item runs to the end of the text.
          if (i + 1 < n && s.at(i + 1) == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += s.at(i);
        ++i;
      }
    } else {
      const qsizetype start = i;
      while (i < n && s.at(i).unicode() > 0x20 && s.at(i) != u',') ++i;
      item = s.mid(start, i - start).toString();
    }
    items << item;
    while (i < n && isListBlank(s.at(i))) ++i;
    if (i < n && s.at(i) == u',') {
      // A comma as the very last character adds an empty item: "a," has two items. With a blank
      // after the comma, "a, " has one.
      if (i + 1 == n) items << QString();
      do {
        ++i;
      } while (i < n && isListBlank(s.at(i)));
    }
  }
  return items;
}

}  // namespace CommonUtils

using CommonUtils::trimText;

// ---- number filters

QString func_NumberChars(const QString& text) {
  const QString t = trimText(text);
  QString out;
  out.reserve(t.size());
  // The sign counts only at the front. Later minus signs, commas and letters are dropped, so
  // "1,234" gives 1234 and "12-34" gives 1234.
  if (t.startsWith(u'-')) out += u'-';
  int points = 0;
  for (QChar c : t) {
    if (isDigit(c)) {
      out += c;
    } else if (c == u'.') {
      out += c;
      ++points;
    }
  }
  // More than one point makes the text no number at all, so "1.2.3" gives an empty text and the
  // callers' defaults apply. A lone minus is not caught here and stays "-".
  if (points > 1 || out == u"." || out == u"-.") return QString();
  return out;
}

QString func_NumberText(const QString& text, const QString& defaultText) {
  const QString s = func_NumberChars(text);
  return s.isEmpty() ? defaultText : s;
}

QString func_IntegerPart(const QString& text) {
  QString s = func_NumberChars(text);
  const qsizetype point = s.indexOf(u'.');
  // Cuts at the point without rounding: "12.9" gives "12", and "-.5" leaves just "-".
  if (point >= 0) s.truncate(point);
  return s;
}

QString func_DigitsText(const QString& text) {
  const QString t = trimText(text);
  QString out;
  out.reserve(t.size());
  if (t.startsWith(u'-')) out += u'-';
  for (QChar c : t) {
    if (isDigit(c)) out += c;
  }
  // Unlike func_NumberChars, a lone minus counts as empty here, so func_IntegerDigits puts its
  // default in its place.
  if (out == u"-") return QString();
  return out;
}

QString func_IntegerDigits(const QString& text, const QString& defaultText) {
  const QString s = func_DigitsText(func_IntegerPart(text));
  return s.isEmpty() ? defaultText : s;
}

QString func_IntegerText(const QString& text, const QString& defaultText) {
  const QString s = func_NumberChars(func_IntegerPart(text));
  return s.isEmpty() ? defaultText : s;
}

// ---- conversions

qint32 func_TextToInt(const QString& text) {
  const QString s = func_IntegerText(text, QStringLiteral("0"));
  qint64 value = 0;
  // Parsed as 64 bits first, then held against the 32-bit range, so a number too large raises and
  // does not wrap.
  if (!parseInteger(s, value) || value < std::numeric_limits<qint32>::min() ||
      value > std::numeric_limits<qint32>::max()) {
    raiseNotInteger(s);
  }
  return static_cast<qint32>(value);
}

qint64 func_TextToInt64(const QString& text) {
  // Goes through func_IntegerDigits, where func_TextToInt uses func_IntegerText; a lone minus
  // therefore reads as 0 here and raises there.
  const QString s = func_IntegerDigits(text, QStringLiteral("0"));
  qint64 value = 0;
  if (!parseInteger(s, value)) raiseNotInteger(s);
  return value;
}

double func_TextToDouble(const QString& text, int decimals) {
  return parseFloat<double>(cutDecimals(text, decimals));
}

long double func_TextToFloat(const QString& text, int decimals) {
  return parseFloat<long double>(cutDecimals(text, decimals));
}

qint32 func_FloatToInt(double value) {
  const double whole = std::trunc(value);
  // The range test is on the cut value, so 2147483647.9 still passes. NaN fails no comparison,
  // which is why it needs its own test before the cast.
  if (!std::isfinite(value) || whole < std::numeric_limits<qint32>::min() ||
      whole > std::numeric_limits<qint32>::max()) {
    raiseNotInteger(QString::number(value, 'g', 15));
  }
  return static_cast<qint32>(whole);
}

QString func_MoneyText(const QString& text) {
  // Ten decimals are kept here, and the rounding is left to the currency steps: "1234.5" gives
  // 1,235. An amount beyond the currency range raises, while func_FloatToMoneyText still writes
  // one.
  const double value = func_TextToDouble(text, 10);
  qint64 currency = 0;
  if (!toCurrency(value, currency)) {
    raiseConvert(QStringLiteral("'%1' is outside the currency range").arg(func_NumberText(text, QStringLiteral("0"))));
  }
  return currencyMoneyText(currency);
}

QString func_IntToMoneyText(qint64 value) {
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
  const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  return groupedNumber(value < 0, magnitude);
}

QString func_FloatToMoneyText(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  qint64 currency = 0;
  if (toCurrency(value, currency)) return currencyMoneyText(currency);
  // Beyond the currency range: the whole units of the value itself.
  const QString fixed = roundedFixed(value, 0);
  // The sign is taken off before grouping, so that it is not counted as a digit.
  const bool negative = fixed.startsWith(u'-');
  return signedGrouped(negative, negative ? fixed.mid(1) : fixed);
}

QString func_FloatToFixedText(int decimals, double value) { return roundedFixed(value, decimals); }

QString func_FloatToText(double value) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
  // Fifteen significant digits in plain form: as many decimals as the
  // magnitude leaves, then the trailing zeros dropped.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // 1234.5 has magnitude 3 and gets 11 decimals; 0.00012 has magnitude -4 and gets 18.
  QString text = QString::number(value, 'f', std::max(0, 14 - magnitude));
  // Without this test the zeros of a whole number such as 1000000000000000 would be chopped off as
  // well.
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  return text == u"-0" ? QStringLiteral("0") : text;
}

double func_DegToRad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// ---- texts

QString func_GetToken(const QString& text, int index, QChar separator) {
  // The index counts from 0; an index outside the fields gives an empty text, the same as an empty
  // field.
  if (index < 0) return QString();
  QStringList fields;
  proc_SplitText(text, fields, separator);
  if (index >= fields.size()) return QString();
  return trimText(fields.at(index));
}

void proc_SplitText(const QString& text, QStringList& list, QChar separator) {
  list.clear();
  qsizetype start = 0;
  for (;;) {
    const qsizetype at = text.indexOf(separator, start);
    if (at < 0) break;
    list << text.mid(start, at - start);
    start = at + 1;
  }
  // No empty field follows a final separator: "a|b|" split at the bar has two fields, while "a||b"
  // keeps its empty middle one. An empty text gives an empty list.
  if (start < text.size()) list << text.mid(start);
}

QString func_PadLeft(const QString& text, const QString& pad, int width) {
  if (text.size() >= width) return text;
  // pad is repeated once for each missing character, so the width comes out right for a pad of one
  // character: "7" with "0" and 3 gives "007".
  return pad.repeated(width - text.size()) + text;
}

QString func_LPad(const QString& text, const QString& pad, int width) { return func_PadLeft(text, pad, width); }

QString func_StripMarks(const QString& text, const QString& defaultText) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c != u'&' && c != tokenBar && c != u'^') out += c;
  }
  return out.isEmpty() ? defaultText : out;
}

QString func_ShortAddress(const QString& address) {
  QStringList fields;
  // Fields count from 0, and doubled blanks make empty fields that count too. "A B C D E" gives "D
  // E", "A B C D" gives "D", "A B C" gives "C", and a shorter address comes back whole.
  proc_SplitText(address, fields, u' ');
  const auto field = [&fields](int i) { return i < fields.size() ? trimText(fields.at(i)) : QString(); };
  const QString f2 = field(2), f3 = field(3), f4 = field(4);
  if (!f4.isEmpty()) return f3 + u' ' + f4;
  if (!f3.isEmpty()) return f3;
  if (!f2.isEmpty()) return f2;
  return address;
}

QString func_MaskText(const QString& text, int start, int count, const QString& mask) {
  const qsizetype before = qBound<qsizetype>(0, static_cast<qsizetype>(start) - 1, text.size());
  // start counts from 1: "01012345678" with 4, 4 and "*" keeps 3 characters, writes 4 marks and
  // goes on at index 7, giving 010****5678. The sum is made in 64 bits so that large arguments
  // cannot overflow.
  const qsizetype restFrom = qMax<qint64>(1, static_cast<qint64>(start) + count) - 1;
  QString out = text.left(before);
  // The marks follow count and not the text, so a short text can come out longer than it was.
  if (count > 0) out += mask.repeated(count);
  if (restFrom < text.size()) out += text.mid(restFrom);
  return out;
}

QByteArray func_EncodeBase64Bytes(const QByteArray& bytes, int count) {
  const QByteArray plain = bytes.left(qMax(0, count));
  const QByteArray encoded = plain.toBase64();
  constexpr qsizetype lineLength = 76;
  if (encoded.size() <= lineLength) return encoded;
  QByteArray out;
  out.reserve(encoded.size() + encoded.size() / lineLength * 2);
  for (qsizetype i = 0; i < encoded.size(); i += lineLength) {
    // The line break stands between lines of 76 characters; none follows the last one.
    if (i > 0) out += "\r\n";
    out += encoded.mid(i, lineLength);
  }
  return out;
}

QByteArray func_EncodeBase64Utf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  // The count is in UTF-8 bytes; the number of characters would cut off text outside ASCII.
  return func_EncodeBase64Bytes(bytes, static_cast<int>(bytes.size()));
}

// ---- lists

QString func_ArgOfStringToText(const TArgOfString& items) { return writeCommaText(items); }

QString func_ArgOfIntegerToText(const TArgOfInteger& items) {
  QString out;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (i > 0) out += u',';
    out += QString::number(items.at(i));
  }
  return out;
}

TArgOfString func_TextToArgOfString(const QString& commaText) {
  TArgOfString items = CommonUtils::readCommaText(commaText);
  // Quoted items keep their outer blanks in the reader; here they lose them.
  for (QString& item : items) item = trimText(item);
  return items;
}

void proc_TextToArgOfString(const QString& commaText, TArgOfString& items) {
  items = func_TextToArgOfString(commaText);
}

TArgOfInteger func_TextToArgOfInteger(const QString& commaText) {
  const QStringList texts = CommonUtils::readCommaText(commaText);
  TArgOfInteger items;
  items.reserve(texts.size());
  // An unreadable item becomes 0 and is not skipped, so positions match the text.
  for (const QString& text : texts) items << textToLow32(text);
  return items;
}

void proc_TextToArgOfInteger(const QString& commaText, TArgOfInteger& items) {
  items = func_TextToArgOfInteger(commaText);
}

void proc_JsonArrayToArgOfString(const QByteArray& jsonArray, TArgOfString& items) {
  QStringList values;
  if (readJsonArray(jsonArray.constData(), static_cast<size_t>(jsonArray.size()), values)) items = values;
}

void proc_JsonArrayToArgOfString(const QString& jsonArray, TArgOfString& items) {
  proc_JsonArrayToArgOfString(jsonArray.toUtf8(), items);
}

void proc_JsonArrayToArgOfInteger(const QByteArray& jsonArray, TArgOfInteger& items) {
  QStringList values;
  if (!readJsonArray(jsonArray.constData(), static_cast<size_t>(jsonArray.size()), values)) return;
  TArgOfInteger numbers;
  numbers.reserve(values.size());
  for (const QString& value : values) numbers << textToLow32(value);
  items = numbers;
}

void proc_JsonArrayToArgOfInteger(const QString& jsonArray, TArgOfInteger& items) {
  proc_JsonArrayToArgOfInteger(jsonArray.toUtf8(), items);
}

bool func_ArgOfStringHas(const TArgOfString& items, const QString& value) {
  // An empty value is never found, even when the list holds an empty item.
  if (value.isEmpty()) return false;
  return items.contains(value);
}

bool func_ArgOfIntegerHas(const TArgOfInteger& items, qint32 value) { return items.contains(value); }

bool func_JsonArrayTextHas(const QString& jsonArrayText, const QString& value) {
  if (jsonArrayText.isEmpty() || value.isEmpty()) return false;
  QString bare;
  bare.reserve(jsonArrayText.size());
  for (QChar c : jsonArrayText) {
    // Without quotes and brackets, ["A","B"] is left as A,B and can be read as comma text; the
    // value must then equal a whole item.
    if (c != u'"' && c != u'[' && c != u']') bare += c;
  }
  return CommonUtils::readCommaText(bare).contains(value);
}

bool func_ArgOfStringContainsAll(const TArgOfString& a, const TArgOfString& b) {
  // An empty first list counts as not contained, unlike the usual reading of "all". Order and
  // repeated items make no difference.
  if (a.isEmpty()) return false;
  for (const QString& item : a) {
    if (!b.contains(item)) return false;
  }
  return true;
}

bool func_CommaTextContainsAll(const QString& commaTextA, const QString& commaTextB) {
  return func_ArgOfStringContainsAll(CommonUtils::readCommaText(commaTextA), CommonUtils::readCommaText(commaTextB));
}

QString func_GetOptionValue(const TOptionValues& options, const QString& key) {
  for (const TKeyValue& pair : options) {
    // The first pair with the key wins when a key occurs twice.
    if (pair.key == key) return pair.value;
  }
  return QString();
}

qint32 func_GetOptionInt(const TOptionValues& options, const QString& key) {
  try {
    // A missing key gives an empty text, which converts to 0 without raising; the catch is for
    // values that cannot be converted.
    return func_TextToInt(func_GetOptionValue(options, key));
  } catch (const TConvertError&) {
    return 0;
  }
}

void proc_SetKeyValue(const QString& key, const QString& value, TKeyValue& pair) {
  if (key.isEmpty()) return;
  pair.key = key;
  pair.value = value;
}

// ---- dates and times

QString func_DateTimeText(const QString& flag, const QDateTime& dateTime) {
  // The three families differ on an invalid moment: this one raises, func_DateTimeToText writes
  // the current time in the form asked for, and func_SafeDateTimeText writes it in the readable
  // form whatever the flag.
  if (!dateTime.isValid()) raiseInvalidDate();
  return dateTimeText(dateTime, !flag.isEmpty());
}

QString func_DateText(const QString& flag, const QDate& date) {
  if (!date.isValid()) raiseInvalidDate();
  return dateText(date, !flag.isEmpty());
}

QString func_DateText(const QString& flag, const QDateTime& dateTime) { return func_DateText(flag, dateTime.date()); }

QString func_DateTimeMsText(const QString& flag, const QDateTime& dateTime) {
  if (!dateTime.isValid()) raiseInvalidDate();
  return dateTimeMsText(dateTime, !flag.isEmpty());
}

QString func_DateTimeToText(const QString& flag, const QDateTime& dateTime) {
  return dateTimeText(dateTime.isValid() ? dateTime : Clock::now(), !flag.isEmpty());
}

QString func_SafeDateTimeText(const QString& flag, const QDateTime& dateTime) {
  if (!dateTime.isValid()) return dateTimeText(Clock::now(), true);
  return dateTimeText(dateTime, !flag.isEmpty());
}

QString func_DateToText(const QString& flag, const QDate& date) {
  return dateText(date.isValid() ? date : Clock::today(), !flag.isEmpty());
}

QString func_DateToText(const QString& flag, const QDateTime& dateTime) { return func_DateToText(flag, dateTime.date()); }

QString func_SafeDateText(const QString& flag, const QDate& date) {
  if (!date.isValid()) return dateText(Clock::today(), true);
  return dateText(date, !flag.isEmpty());
}

QString func_SafeDateText(const QString& flag, const QDateTime& dateTime) {
  return func_SafeDateText(flag, dateTime.date());
}

QString func_TimeToText(const QTime& time) {
  return time.isValid() ? timeText(time, true) : QStringLiteral("00:00:00");
}

QString func_TimeToText(const QDateTime& dateTime) { return func_TimeToText(dateTime.time()); }

QString func_SafeTimeText(const QString& flag, const QTime& time) {
  if (!time.isValid()) return QStringLiteral("00:00:00");
  // The flag "hm" leaves out the seconds; the colons stay in every case.
  return timeText(time, true, flag != u"hm");
}

QString func_SafeTimeText(const QString& flag, const QDateTime& dateTime) {
  return func_SafeTimeText(flag, dateTime.time());
}

QTime func_StrToTimeDef(const QString& text) {
  const QString t = trimText(text);
  QStringView s(t);
  // Takes what follows the last blank or the T, so a full date-time text works too. A bare date
  // has no time to find and gives midnight.
  const qsizetype blank = s.lastIndexOf(u' ');
  if (blank >= 0) s = s.mid(blank + 1);
  const qsizetype tee = s.indexOf(u'T');
  if (tee >= 0) s = s.mid(tee + 1);
  QTime time;
  if (parseTime(s, time)) return time;
  return QTime(0, 0);
}

QTime func_SafeStrToTime(const QString& text) { return func_StrToTimeDef(text); }

QDate func_StrToDateDef(const QString& text) {
  const QString t = trimText(text);
  QStringView s(t);
  // The time part is cut off unread, so a bad time does not spoil a good date. The compact form
  // "20240501" is not read here and gives today; func_SafeStrToDateTime does read it.
  qsizetype split = s.indexOf(u' ');
  if (split < 0) split = s.indexOf(u'T');
  if (split >= 0) s = s.left(split);
  QDate date;
  if (parseDate(s, date)) return date;
  return Clock::today();
}

QDateTime func_SafeStrToDateTime(const QString& text) {
  QDateTime dateTime;
  if (parseDateTime(text, dateTime)) return dateTime;
  return nowToTheSecond();
}

QString func_ReformatDateTimeText(const QString& text, const QString& flag) {
  QDateTime dateTime;
  if (parseDateTime(text, dateTime)) return dateTimeText(dateTime, !flag.isEmpty());
  // An unreadable text gives the current time in the readable form, even when the flag asks for
  // the compact one.
  return dateTimeText(Clock::now(), true);
}

QDateTime func_ServerToLocalTime(const QDateTime& serverDateTime, const QDateTime& serverNow) {
  if (!serverDateTime.isValid() || !serverNow.isValid()) raiseInvalidDate();
  // Shifts by the gap between the two clocks: with server time 09:00:10 and local time 09:05:10, a
  // server moment of 09:00:00 becomes 09:05:00. serverNow should therefore be fresh, since its age
  // is added to the gap.
  return serverDateTime.addSecs(serverNow.secsTo(Clock::now()));
}

QString func_SecondsToMinSecText(qint32 seconds) {
  QString out;
  // Whole hours are dropped: 3725 seconds leave 125 after the hour, so 2 minutes and 5 seconds are
  // written.
  appendNumber(out, (seconds % 3600) / 60, 2);
  out += QStringLiteral("분");
  appendNumber(out, seconds % 60, 2);
  out += QStringLiteral("초");
  return out;
}

#pragma once
// Text, number and date helpers shared by every form and service.
//
// They keep no state and may run on any thread. Their rule is to be
// forgiving: a text that holds no number converts to 0, a date that cannot be
// read becomes now or today. Only the routines marked "raises" throw, always a
// TConvertError; every caller runs them inside its own error handling.
//
// Numbers and dates never follow the system locale: "." is the decimal point,
// dates read and write as "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss".
//
// Comma text is the string-list form of code lists (roles, share_company_nos,
// partner_codes, stored selections):
// - reading: commas separate items, and so do blanks (any character up to
//   U+0020) outside double quotes; a double-quoted item may hold commas and
//   blanks, two double quotes inside it stand for one; a trailing comma adds
//   an empty last item;
// - writing: items joined by commas; an item holding a blank, a control
//   character, a comma or a double quote is written in double quotes with
//   inner quotes doubled; a list of exactly one empty item is written as "".

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <stdexcept>

#include "core/CustomDataTypeDto.h"

// A text that does not convert (a lone "-", a number outside the target
// range, a date-time that is not valid).
class TConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The field separator of stored code and label entries, "│" (U+2502).
inline constexpr QChar tokenBar{u'\u2502'};

// ---------------------------------------------------------------------------
// Number filters (none raises)

// The trimmed text reduced to a leading "-" (when it starts with "-"), then
// every digit and every "." in order. Empty when that leaves "." or "-." or
// more than one "."; a lone "-" stays "-". "1,234원" gives "1234", "a-1" "1".
QString func_NumberChars(const QString& text);
// func_NumberChars, or the default when that is empty.
QString func_NumberText(const QString& text, const QString& defaultText);
// func_NumberChars cut before its first ".": "12.9" gives "12", ".5" "".
QString func_IntegerPart(const QString& text);
// The trimmed text reduced to a leading "-" and its digits; a lone "-" gives "".
QString func_DigitsText(const QString& text);
// func_DigitsText of func_IntegerPart, or the default when empty ("-" gives
// the default).
QString func_IntegerDigits(const QString& text, const QString& defaultText);
// func_NumberChars of func_IntegerPart, or the default when empty ("-" stays).
QString func_IntegerText(const QString& text, const QString& defaultText);

// ---------------------------------------------------------------------------
// Conversions

// The value of func_IntegerText(text, "0"): "1,234원" 1234, "12.9" 12, "" 0.
// Raises for a lone "-" and outside the 32-bit range.
qint32 func_TextToInt(const QString& text);
// The value of func_IntegerDigits(text, "0"): a lone "-" gives 0. Raises only
// outside the 64-bit range.
qint64 func_TextToInt64(const QString& text);
// func_NumberText(text, "0") cut (never rounded) after `decimals` places
// ("1,234.5678", 2 gives 1234.56; "-7.9", 0 gives -7; "1.2.3" gives 0).
// Raises for a lone "-" and for a number too large for the type.
double func_TextToDouble(const QString& text, int decimals);
// The same as an extended-precision value.
long double func_TextToFloat(const QString& text, int decimals);
// The value with its fraction cut off (toward zero). Raises outside the
// 32-bit range and for a value that is not a number.
qint32 func_FloatToInt(double value);
// func_TextToDouble(text, 10) as a money text "#,##0" (see
// func_FloatToMoneyText). Raises as func_TextToDouble, and for an amount
// outside the currency range.
QString func_MoneyText(const QString& text);
// "#,##0": 1234567 gives "1,234,567", -1234 "-1,234".
QString func_IntToMoneyText(qint64 value);
// The value held as a currency amount of four decimals (nearest, ties to
// even), then rounded to whole units with an exact .5 away from zero, written
// "#,##0". 0.5 gives "1", -2.5 "-3", -0.4 "0" (never "-0"). A value that is not
// a number gives "0".
QString func_FloatToMoneyText(double value);
// The value with exactly `decimals` places ("%.Nf"), rounded half away from
// zero on its 18-digit decimal form, no separators, never "-0"; a value that
// is not a number gives zero with that many places.
QString func_FloatToFixedText(int decimals, double value);
// Plain number text: at most 15 significant digits, never in exponent form,
// no separators, no trailing zeros ("2.5", "5", "0.125", "1000000",
// "0.0000001"); never "-0"; a value that is not a number gives "0".
QString func_FloatToText(double value);
// Degrees × π / 180.
double func_DegToRad(double degrees);

// ---------------------------------------------------------------------------
// Texts

// The index-th field (0-based) of the text split at the separator
// (proc_SplitText), trimmed; empty when there are fewer fields.
QString func_GetToken(const QString& text, int index, QChar separator);
// Clears the list, then adds the parts of the text between separators; a
// trailing separator adds no empty item, a leading one gives an empty first
// item, two in a row an empty item between them.
void proc_SplitText(const QString& text, QStringList& list, QChar separator);
// The pad text put in front of the text (width − length) times; the text
// unchanged when it is at least width long.
QString func_PadLeft(const QString& text, const QString& pad, int width);
QString func_LPad(const QString& text, const QString& pad, int width);
// The text without every "&", "│" and "^"; the default when that leaves it empty.
QString func_StripMarks(const QString& text, const QString& defaultText);
// Blank-separated fields 3 and 4 (0-based) joined by one blank when field 4 is
// not empty; otherwise field 3; otherwise field 2; otherwise the whole address.
QString func_ShortAddress(const QString& address);
// The characters before `start` (1-based), then `count` marks, then the text
// from position start + count on. The stretch of marks is written in full even
// where it runs past the end of the text.
QString func_MaskText(const QString& text, int start, int count, const QString& mask = QStringLiteral("*"));
// The text's UTF-8 bytes in standard Base64, a CR LF between lines of 76
// characters (MIME style).
QByteArray func_EncodeBase64Utf8(const QString& text);
// The same encoding of the first `count` bytes (at most all of them).
QByteArray func_EncodeBase64Bytes(const QByteArray& bytes, int count);

// ---------------------------------------------------------------------------
// Lists

// Comma text of the items (see the top of this file).
QString func_ArgOfStringToText(const TArgOfString& items);
// Comma text of the decimal numbers: "1,2,3".
QString func_ArgOfIntegerToText(const TArgOfInteger& items);
// The items of a comma text, each trimmed; an empty text gives an empty list.
TArgOfString func_TextToArgOfString(const QString& commaText);
void proc_TextToArgOfString(const QString& commaText, TArgOfString& items);
// func_TextToInt64 of each item of a comma text, the low 32 bits kept; an item
// without digits (or outside the 64-bit range) gives 0.
TArgOfInteger func_TextToArgOfInteger(const QString& commaText);
void proc_TextToArgOfInteger(const QString& commaText, TArgOfInteger& items);

// JSON arrays given as their JSON text (as a packet holds them). A null array
// ("null" or an empty text) leaves the target untouched, so does a text that
// is not a JSON array. Otherwise the target gets one item per element: the
// element's value text (a string's content, a number as written, "true",
// "false", "null"; an object or array gives an empty text).
void proc_JsonArrayToArgOfString(const QByteArray& jsonArray, TArgOfString& items);
void proc_JsonArrayToArgOfString(const QString& jsonArray, TArgOfString& items);
// The same with func_TextToInt64 of each element's value text, the low 32 bits
// kept (12.7 gives 12, "5" gives 5, true gives 0).
void proc_JsonArrayToArgOfInteger(const QByteArray& jsonArray, TArgOfInteger& items);
void proc_JsonArrayToArgOfInteger(const QString& jsonArray, TArgOfInteger& items);

// True when one element equals the value exactly; false for an empty list or
// an empty value.
bool func_ArgOfStringHas(const TArgOfString& items, const QString& value);
bool func_ArgOfIntegerHas(const TArgOfInteger& items, qint32 value);
// False when either is empty; otherwise every double quote, "[" and "]" is
// removed and the rest read as comma text: true when one item equals the value.
bool func_JsonArrayTextHas(const QString& jsonArrayText, const QString& value);
// True when A has at least one item and every item of A equals an item of B.
bool func_CommaTextContainsAll(const QString& commaTextA, const QString& commaTextB);
bool func_ArgOfStringContainsAll(const TArgOfString& a, const TArgOfString& b);
// The value of the first pair whose key equals the key; empty when none.
QString func_GetOptionValue(const TOptionValues& options, const QString& key);
// func_TextToInt of that value; 0 when there is none or it does not convert.
qint32 func_GetOptionInt(const TOptionValues& options, const QString& key);
// The pair becomes (key, value) when the key is not empty; otherwise it stays.
void proc_SetKeyValue(const QString& key, const QString& value, TKeyValue& pair);

// ---------------------------------------------------------------------------
// Dates and times ("flag" texts: only emptiness counts unless said)

// "yyyy-MM-dd HH:mm:ss" with a flag, else "yyyyMMddHHmmss". Raises for an
// invalid date-time.
QString func_DateTimeText(const QString& flag, const QDateTime& dateTime);
// "yyyy-MM-dd" with a flag, else "yyyyMMdd". Raises for an invalid date.
QString func_DateText(const QString& flag, const QDate& date);
QString func_DateText(const QString& flag, const QDateTime& dateTime);
// "yyyy-MM-dd HH:mm:ss.zzz" with a flag, else "yyyyMMddHHmmsszzz". Raises for
// an invalid date-time.
QString func_DateTimeMsText(const QString& flag, const QDateTime& dateTime);
// As func_DateTimeText; an invalid date-time gives now in the same form.
QString func_DateTimeToText(const QString& flag, const QDateTime& dateTime);
// As func_DateTimeText; an invalid date-time gives now as "yyyy-MM-dd HH:mm:ss".
QString func_SafeDateTimeText(const QString& flag, const QDateTime& dateTime);
// "yyyy-MM-dd" with a flag, else "yyyyMMdd"; an invalid date gives today in
// the same form.
QString func_DateToText(const QString& flag, const QDate& date);
QString func_DateToText(const QString& flag, const QDateTime& dateTime);
// As func_DateToText; an invalid date gives today as "yyyy-MM-dd".
QString func_SafeDateText(const QString& flag, const QDate& date);
QString func_SafeDateText(const QString& flag, const QDateTime& dateTime);
// "HH:mm:ss"; "00:00:00" for an invalid time.
QString func_TimeToText(const QTime& time);
QString func_TimeToText(const QDateTime& dateTime);
// "HH:mm" when the flag is exactly "hm", else "HH:mm:ss"; "00:00:00" for an
// invalid time.
QString func_SafeTimeText(const QString& flag, const QTime& time);
QString func_SafeTimeText(const QString& flag, const QDateTime& dateTime);
// The time of "H:m", "H:m:s" or "H:m:s.zzz" (also the time part of a
// date-time text); midnight when the text holds no time.
QTime func_StrToTimeDef(const QString& text);
QTime func_SafeStrToTime(const QString& text);
// The date of "yyyy-MM-dd" (also "/" or "." between the parts, and the date
// part of a date-time text); today when the text holds no date.
QDate func_StrToDateDef(const QString& text);
// The date-time of "yyyy-MM-dd HH:mm:ss" (also with "T", milliseconds, only
// hours and minutes, or a bare date at midnight, and the compact
// "yyyyMMddHHmmss"); now to the second when the text holds none.
QDateTime func_SafeStrToDateTime(const QString& text);
// The text read as a date-time (as func_SafeStrToDateTime) and written as
// "yyyy-MM-dd HH:mm:ss" (flag) or "yyyyMMddHHmmss"; now as "yyyy-MM-dd
// HH:mm:ss" when the text holds no date-time.
QString func_ReformatDateTimeText(const QString& dateTimeText, const QString& flag);
// The server date-time moved by the whole seconds from the server's current
// time to the local clock (signed), so that it compares with Clock::now().
// Raises when either date-time is invalid.
QDateTime func_ServerToLocalTime(const QDateTime& serverDateTime, const QDateTime& serverNow);
// "%2.2d분%2.2d초" of the minutes within the hour and the seconds: 3725 gives
// "02분05초" (hours dropped).
QString func_SecondsToMinSecText(qint32 seconds);

namespace CommonUtils {

// Trim as the string routines trim: every character up to U+0020 at both ends.
QString trimText(const QString& text);
// The items of a comma text as written (not trimmed).
QStringList readCommaText(const QString& commaText);

}  // namespace CommonUtils

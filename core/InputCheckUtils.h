#pragma once
// Checks of what a user typed into the create and edit windows. Only the
// length check talks to the user (a dialog through func_ShowMessageDialog);
// the others answer true or false and the window chooses its own message.

#include <QString>

// True when the text's length (UTF-16 characters) lies within the limits: the
// minimum is tested only when above 0, the maximum only for a non-empty text.
// Otherwise shows an information dialog (kind 1) titled with the caption:
// "[caption] min자 ~ max자 입력해야 합니다." when too short,
// "[caption] 최소입력은 max자 이하 입력해야 합니다." when too long; returns false.
bool func_CheckLength(const QString& caption, const QString& text, int minimum, int maximum);

// True when the whole text is an e-mail address; an empty text never matches.
bool func_IsEmail(const QString& text);

// False when the length of the untrimmed text lies outside minimum..maximum;
// otherwise whether the trimmed text matches the identifier pattern (kind
// "id": lower-case letters, digits, "-" and "_") or the password pattern (any
// other kind: lower-case letters, digits and * ! @ # $). An empty text never
// matches.
bool func_CheckIdPassword(const QString& text, const QString& kind, int minimum, int maximum);

// A Korean telephone number as typed (separators are not removed): more than
// 7 characters, starting with a listed three-digit prefix followed by a
// character other than "0", or "02" followed by one other than "0", or
// "0130" followed by one other than "0".
bool func_IsPhoneNumber(const QString& text);
bool func_CheckPhoneNo(const QString& text);

// The check digit of a resident registration number (13 digits) or a
// business registration number (10 digits), read from the digits of the
// text's integer part (separators drop out). An empty number passes when not
// required; any other length, or a leading "-", fails.
bool func_CheckRegistrationNo(const QString& numberText, bool required);

// True when the trimmed text is empty or a plain number ("-12", "1,500",
// "0.5"): a lone "-", a text with letters or two points is a typo, never 0.
bool func_IsNumberOrBlank(const QString& text);

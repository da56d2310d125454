#pragma once
// Korean texts of the server's numeric result codes.

#include <QString>

struct THeader;

// The text of a result code; "지정되지 않은 오류입니다." for a code without one.
QString func_GetResultMessage(int code);
// What a window shows for a refused answer: the server's message, else the
// text of its result code (an empty, unreadable or zero code gives the
// unnamed error, never the success text).
QString func_ResultText(const THeader& header);

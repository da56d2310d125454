#pragma once
// Korean texts of the server's numeric result codes.

#include <QString>

// The text of a result code; "지정되지 않은 오류입니다." for a code without one.
QString func_GetResultMessage(int code);

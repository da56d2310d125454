// The window tests fail a request sent on the main thread.

#include "support/MainThreadSendCheck.h"

namespace {
const bool sendCheckInstalled = MainThreadSendCheck::install();
}

#pragma once
// Who may act on an order from the order desk.

#include <QString>

#include "core/DomainType.h"

// The rights rule of the board's actions: the user is upper level, or the
// order belongs to the user's company, or that company granted the
// order-share right.
bool func_OrderRightYn(qint32 orderCompanyNo);

// Precompiled for the test programs.
#pragma once
#include "widgets.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <QTest>

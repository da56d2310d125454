#pragma once
// A fresh local cache in a temporary program folder for the grid layout store
// and the code combos; no default rows are written.

#include <gtest/gtest.h>

#include <memory>

#include "core/AppFlags.h"
#include "localdb/DataSchemaService.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"
#include "support/TempProgramFolder.h"

class WidgetCacheFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TDmF::instance().proc_Disconnect();
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    AppFlags::setDbError(false);
    folder_ = std::make_unique<TempProgramFolder>();
    DataSchemaService::proc_SetInitSetLocalDbStep([] {});
    TDmF::proc_SetEndProgramStep([](int) {});
    ASSERT_TRUE(TDmF::instance().DataModuleCreate());
  }

  void TearDown() override {
    TDmF::instance().proc_Disconnect();
    TDmF::proc_SetEndProgramStep(nullptr);
    DataSchemaService::proc_SetInitSetLocalDbStep(nullptr);
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    AppFlags::setDbError(false);
    folder_.reset();
  }

  static void exec(const TDbStatement& s) { ASSERT_TRUE(DataUtils::func_DbUpdate(s)) << s.sql.toStdString(); }

  // (key_03, value_01 .. value_08, value_11) of the stored rows of a layout, by key_03.
  static QList<QStringList> storedLayout(const QString& listName, int gridNo) {
    QList<QStringList> out;
    const auto t = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select key_03, value_01, value_02, value_03, value_04, value_05, value_06, value_07, "
                       "value_08, value_11 from t_local_setting where key_01 = ? and key_02 = ? order by value_01"),
        {listName, QString::number(gridNo)}));
    if (!t) return out;
    for (t->first(); !t->eof(); t->next()) {
      QStringList r;
      for (int c = 0; c < t->fieldCount(); ++c) r << t->value(c).asString();
      out << r;
    }
    return out;
  }

  std::unique_ptr<TempProgramFolder> folder_;
};

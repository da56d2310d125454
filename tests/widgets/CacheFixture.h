#pragma once
// A fresh local cache in a temporary program folder (the cache tests' fixture,
// started once) for the grid layout store and the code combos.

#include "../localdb/LocalDbFixture.h"

class WidgetCacheFixture : public LocalDbFixture {
 protected:
  void SetUp() override {
    LocalDbFixture::SetUp();
    ASSERT_TRUE(start());
  }

  // (key_03, value_01 .. value_08, value_11) of the stored rows of a layout, by value_01.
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
};

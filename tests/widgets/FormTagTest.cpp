// The purpose code a form is opened for.
#include <gtest/gtest.h>

#include <QWidget>

#include "widgets/FormTag.h"

namespace {

class TTaggedTestF : public QWidget, public TTaggedForm<TTaggedTestF> {};

TEST(FormTag, TheTagIsTheFormsPropertySetByTypeOrByWidget) {
  TTaggedTestF form;
  EXPECT_EQ(form.tag(), 0);
  form.setTag(7010);
  EXPECT_EQ(form.tag(), 7010);
  EXPECT_EQ(func_FormTag(&form), 7010);

  QWidget* opened = &form;  // as the window factory sees it
  proc_SetFormTag(opened, 4000);
  EXPECT_EQ(form.tag(), 4000);
  EXPECT_EQ(form.property("Tag").toInt(), 4000);

  EXPECT_EQ(func_FormTag(nullptr), 0);
  proc_SetFormTag(nullptr, 1);  // nothing to set
}

}  // namespace

#pragma once
// The shop picker "매장 찾기": a paged server search of the shops in status
// "Y" of the user's company tree. On "선 택" the chosen shop goes into the
// window that opened it, told by the picker's Tag, through the pickers'
// write-back table. Opened modally by order entry, the rider window, the
// statistics, rent, cost and deposit windows, which free it.

#include <QDialog>

#include "ui/common/controls/ShopSearchCols.h"
#include "ui/shopstaff/PickerParts.h"
#include "widgets/FormRegistry.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormTag.h"

class ColumnGrid;
class QComboBox;
class QPushButton;
struct TShopSearchResponse;

class TShopMiniF : public QDialog, public TTaggedForm<TShopMiniF>, public TPickerControls {
  Q_OBJECT

 public:
  static constexpr const char* formName = "ShopMiniF";
  static constexpr int gridNo = 4030;
  explicit TShopMiniF(QWidget* owner = nullptr);

  const TPickerPager& shopPager() const { return m_pager; }
  const TShopSearchCols& shopSearchCols() const { return m_cols; }

  TFormRegistration m_registration{this};

  QPushButton* btn_shopSearch = nullptr;  // Tag 1 while a search runs
  QComboBox* cbb_shopPagerSize = nullptr;
  QComboBox* cbb_shopPagerPage = nullptr;
  QPushButton* btn_shopPagerNext = nullptr;
  ColumnGrid* cg_shopList = nullptr;

  void btn_shopSearchClick();
  void btn_selectedClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void proc_GetShopSearch();
  void proc_SetUIShopSearch(const TShopSearchResponse& response);

  TShopSearchCols m_cols;
  TPickerPager m_pager;
  int FTimeOut = 0;
  TRequestTurn m_searchTurn;  // only the latest search's answer is applied
};

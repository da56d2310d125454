#pragma once
// The canned phrases window "메세지 상용구": one tab of phrases per kind
// ("CS" shops, "CF" riders, "FF" the company group, "MM" managers), loaded
// on workers at show, saved and removed a tab at a time. Opened non-modal by the
// messaging window, which refetches a kind's combo after its save; it frees
// itself on close.

#include <QWidget>

#include "dto/MessageDto.h"
#include <array>

#include "ui/common/requests/RequestTurn.h"
#include "ui/common/requests/TurnShow.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QPushButton;
class QTabWidget;

class TCustomMessageF : public QWidget, public TTaggedForm<TCustomMessageF> {
  Q_OBJECT

 public:
  static constexpr const char* formName = "CustomMessageF";
  explicit TCustomMessageF(QWidget* owner = nullptr);

  TFormRegistration m_registration{this};

  QTabWidget* pgr_messages = nullptr;
  ColumnGrid* cg_shopMessages = nullptr;
  ColumnGrid* cg_deliverMessages = nullptr;
  ColumnGrid* cg_companyMessages = nullptr;
  ColumnGrid* cg_manageMessages = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_remove = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // The kind code of a tab (0..3) and the grid of a kind.
  static QString func_KindCode(int page);
  ColumnGrid* grid(const QString& kindCode) const;

  void btn_saveClick();
  void btn_removeClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_GetMessagesInfo(std::size_t kind);  // the phrases of kinds[kind]
  void proc_SetUIMessagesInfo(const TCustomMessagesInfo& body);
  void proc_SaveMessageRemove(qint32 no, const QString& typeCode, const QString& kindCode);

  // The four loads of the show hold the window until the last has answered;
  // a save or a removal holds it until its answer.
  std::array<TRequestTurn, 4> m_loadTurns;  // one per tab's kind
  TTurnShow m_loadShow;
  TRequestTurn m_saveTurn;
};

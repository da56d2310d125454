/*
 * Edits a company's canned phrases in four grids, one per tab, and keeps them in step with the
 * server. Showing the window sends one load per kind, and the answers fill the grids through
 * proc_SetUIMessagesInfo, which a successful save uses as well. Saving sends the non-blank rows of
 * the current tab; removing sends the number of a single phrase. A phrase's number sits in a
 * zero-width second column, and 0 there marks a row the server does not know yet. The tab order,
 * kinds, m_loadTurns and the array in grid() share one index, so they must be changed together.
 */
#include "ui/orderdesk/CustomMessageFrm.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/MessageService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/orderdesk/MessageFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

// The position is the tab index and the index of the load turn. "FF" is at 2, so it belongs to the
// third tab and to m_loadTurns[2].
const char* const kinds[] = {"CS", "CF", "FF", "MM"};
// Goes out with each request here; an answer with another type code does not fill a grid.
const QString typeCode = QStringLiteral("D");


// Enter on a phrase goes on to the next row; past the last typed phrase a
// new row opens.
void proc_NextPhraseRow(ColumnGrid* g, int row) {
  // Covers header rows and the case of no current row.
  if (!g->isDataRow(row)) return;
  // On the last row a new one is added before the move, so that row + 1 exists; a blank last row
  // keeps the cursor instead of piling up empty rows. With four rows and text in row 3, row 4 is
  // opened and becomes current.
  if (row == g->rowCount() - 1) {
    if (g->cells(0, row).trimmed().isEmpty()) return;
    g->addRow();
  }
  g->setCurrentCell(0, row + 1);
}

// Enter on the grid while no phrase is being typed.
class TPhraseKeys : public QObject {
 public:
  // The grid is also the parent, so the filter is deleted with it and m_grid cannot outlive its
  // target.
  explicit TPhraseKeys(ColumnGrid* grid) : QObject(grid), m_grid(grid) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (!m_grid->hasFocus()) return false;  // the editor's Enter ends the typing
    proc_NextPhraseRow(m_grid, m_grid->currentRow());
    // True ends the key press here; otherwise the grid would handle Enter too and could pass it on
    // to its parents.
    return true;
  }

 private:
  ColumnGrid* m_grid;
};

}  // namespace

TCustomMessageF::TCustomMessageF(QWidget* owner) : QWidget(owner) {
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("메세지 상용구"));
  resize(820, 520);

  auto* root = new QVBoxLayout(this);
  pgr_messages = new QTabWidget(this);
  pgr_messages->setObjectName(QStringLiteral("pgr_messages"));
  root->addWidget(pgr_messages, 1);
  // Target holds the address of the member pointer, which lets the loop below store the new grid
  // in the right field. The rows must stand in the order of kinds, because a tab is later known by
  // its index alone.
  const struct {
    const char* page;
    const char* caption;
    const char* grid;
    ColumnGrid** target;
  } pages[] = {{"pg_shop", "매장용 상용구", "cg_shopMessages", &cg_shopMessages},
               {"pg_deliver", "기사용 상용구", "cg_deliverMessages", &cg_deliverMessages},
               {"pg_company", "업체 단체 상용구", "cg_companyMessages", &cg_companyMessages},
               {"pg_staff", "관리자 단체 상용구", "cg_manageMessages", &cg_manageMessages}};
  for (const auto& p : pages) {
    auto* page = new QWidget(pgr_messages);
    page->setObjectName(QString::fromLatin1(p.page));
    auto* layout = new QVBoxLayout(page);
    auto* g = new ColumnGrid(page);
    g->setObjectName(QString::fromLatin1(p.grid));
    g->setColCount(2);
    g->setFixedRows(1);
    // The header and one blank row to type the first phrase into.
    g->setRowCount(2);
    g->setDefaultRowHeight(28);
    g->setColumnFixed(0, false);  // the phrases are typed into it
    g->setColumnName(0, QStringLiteral("message"));
    g->setColumnHeader(0, QStringLiteral("상용구"));
    g->setColWidth(0, 760);
    g->setColumnReadOnly(0, false);
    g->setColumnName(1, QStringLiteral("no"));
    g->setColumnHeader(1, QStringLiteral("번호"));
    // Width 0 keeps the number out of sight, while save and remove can still read it from the row.
    g->setColWidth(1, 0);
    g->setEditing(true);
    // A phrase typed into the last row opens the next one; when Enter ended
    // the typing, the next row is current.
    connect(g, &ColumnGrid::cellEdited, g, [g](int, int row) {
      // An edit higher up, or a last row left blank, adds nothing, so blank rows do not gather at
      // the end.
      if (row == g->rowCount() - 1 && !g->cells(0, row).trimmed().isEmpty()) g->addRow();
    });
    connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, g,
            [g](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
              // Qt's delegate gives this hint when Enter commits the editor; Tab, Escape and loss
              // of focus give others and do not move the row here. The zero timer lets the view
              // finish closing the editor before the current cell changes.
              if (hint == QAbstractItemDelegate::SubmitModelCache)
                QTimer::singleShot(0, g, [g] { proc_NextPhraseRow(g, g->currentRow()); });
            });
    g->installEventFilter(new TPhraseKeys(g));
    layout->addWidget(g);
    *p.target = g;
    pgr_messages->addTab(page, QString::fromUtf8(p.caption));
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 28);
  btn_remove = func_NewButton(this, "btn_remove", QStringLiteral("삭 제"), 28);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 28);
  for (QPushButton* b : {btn_save, btn_remove, btn_close}) buttons->addWidget(b);
  root->addLayout(buttons);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(btn_save, &QPushButton::clicked, this, &TCustomMessageF::btn_saveClick);
  connect(btn_remove, &QPushButton::clicked, this, &TCustomMessageF::btn_removeClick);
  connect(btn_close, &QPushButton::clicked, this, &QWidget::close);
  m_saveTurn.setShow(this, {btn_close});
  // Checks the count only; the order of the kinds is not checked by the compiler.
  static_assert(std::tuple_size_v<decltype(m_loadTurns)> == std::size(kinds));
  m_loadShow.setShow(this, {btn_close});
  // Joined, the four loads count as one for m_loadShow, so out() holds until the last of them has
  // answered.
  for (TRequestTurn& turn : m_loadTurns) m_loadShow.join({&turn});
  proc_SetEnterButton(this, btn_save);
  // Comes last because it clears the grids and sets the focus on one of them, so they must exist
  // by now.
  proc_Init();
}

// An index outside 0..3, such as the -1 of a tab widget without a current page, gives an empty
// code, which grid() then matches to nothing.
QString TCustomMessageF::func_KindCode(int page) {
  return page >= 0 && page < 4 ? QString::fromLatin1(kinds[page]) : QString();
}

// The local array repeats the order of kinds. An unknown or empty code gives null, which the code
// handling answers and clicks tests before use.
ColumnGrid* TCustomMessageF::grid(const QString& kindCode) const {
  ColumnGrid* const grids[] = {cg_shopMessages, cg_deliverMessages, cg_companyMessages, cg_manageMessages};
  for (int i = 0; i < 4; ++i)
    if (kindCode == QLatin1String(kinds[i])) return grids[i];
  return nullptr;
}

void TCustomMessageF::proc_Init() {
  pgr_messages->setCurrentIndex(0);
  for (const char* kind : kinds) proc_ClearColumnGrid(grid(QString::fromLatin1(kind)));
  cg_shopMessages->setFocus();  // the first phrase is typed there
}

void TCustomMessageF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous shows come from the window system, for example when a minimized window is
  // restored. Loading again then would overwrite phrases typed but not yet saved.
  if (event->spontaneous()) return;
  for (std::size_t kind = 0; kind < m_loadTurns.size(); ++kind) proc_GetMessagesInfo(kind);
}

// The index picks both the kind code and its turn, so the four loads can be under way together
// without sharing a turn.
void TCustomMessageF::proc_GetMessagesInfo(std::size_t kind) {
  ServiceFrame::func_Guard({formName, "proc_GetMessagesInfo"}, [&] {
    TMessagesInfoRequest request;
    request.body.companyNo = loginStaff->company.no;
    request.body.typeCode = typeCode;
    request.body.kindCode = QString::fromLatin1(kinds[kind]);
    proc_SendTurn(this, m_loadTurns[kind], {formName, "proc_GetMessagesInfo"}, request,
                  MessageService::proc_GetRestMessagesInfo, [this](const TMessagesInfoResponse& response) {
                    if (ServiceFrame::func_IsOk(response.header)) proc_SetUIMessagesInfo(response.body);
                    // The phrases are typed into the tab's grid again.
                    ColumnGrid* g = grid(func_KindCode(pgr_messages->currentIndex()));
                    // Waits for the last load, and leaves the focus alone when it is inside the
                    // grid already, as with an open cell editor.
                    if (!m_loadShow.out() && g && !g->isAncestorOf(focusWidget())) g->setFocus();
                  });
  });
}

// The grid is chosen by the kind in the answer and not by the visible tab, since the loads may
// answer in any order.
void TCustomMessageF::proc_SetUIMessagesInfo(const TCustomMessagesInfo& body) {
  if (body.typeCode == typeCode) {
    if (ColumnGrid* g = grid(body.kindCode)) {
      // Cleared first, so an empty list leaves no old phrases behind.
      proc_ClearColumnGrid(g);
      if (!body.messages.isEmpty()) {
        g->setRowCount(int(body.messages.size()) + g->fixedRows());
        for (int i = 0; i < body.messages.size(); ++i) {
          g->setCells(0, g->firstDataRow() + i, body.messages[i].message);
          g->setCells(1, g->firstDataRow() + i, QString::number(body.messages[i].no));
        }
      }
    }
  }
  // An open messaging window fetches this kind again, after a load as well as after a save.
  if (auto* messages = func_FindForm<TMessageF>()) messages->proc_GetMessagesInfo(body.typeCode, body.kindCode);
}

void TCustomMessageF::btn_saveClick() {
  // Saving and removing share m_saveTurn, so neither starts while the other is out. A load still
  // under way blocks too, as its answer would replace the rows being sent.
  if (m_saveTurn.out() || m_loadShow.out()) return;
  ServiceFrame::func_Guard({formName, "btn_saveClick"}, [&] {
    const QString kindCode = func_KindCode(pgr_messages->currentIndex());
    ColumnGrid* g = grid(kindCode);
    TMessagesEditRequest request;
    request.body.companyNo = loginStaff->company.no;
    request.body.typeCode = typeCode;
    request.body.kindCode = kindCode;
    if (g)
      for (int row = g->firstDataRow(); row < g->rowCount(); ++row) {
        const QString text = g->cells(0, row).trimmed();
        // Blank rows, such as the one waiting at the end, are left out of the request.
        if (text.isEmpty()) continue;
        TCustomMessage phrase;
        phrase.typeCode = typeCode;
        phrase.kindCode = kindCode;
        phrase.message = text;
        phrase.no = func_TextToInt(g->cells(1, row));
        request.body.messages << phrase;
      }
    if (request.body.companyNo == 0 || kindCode.isEmpty() || request.body.messages.isEmpty()) {
      proc_ShowAlert(errAlert, QStringLiteral("상용구저장"), QStringLiteral("필수 정보가 없습니다."));
      return;
    }
    proc_SendTurn(this, m_saveTurn, {formName, "btn_saveClick"}, request, MessageService::proc_SaveRestMessagesEdit,
                  [this](const TMessagesEditResponse& response) {
                    // The answer refills the grid, which gives newly typed phrases the numbers a
                    // later removal needs.
                    if (ServiceFrame::func_IsOk(response.header))
                      proc_SetUIMessagesInfo(response.body);
                    else  // the typed rows stay for another try
                      proc_ShowAlert(errAlert, QStringLiteral("상용구저장"), func_ResultText(response.header));
                  });
  });
}

void TCustomMessageF::btn_removeClick() {
  if (m_saveTurn.out() || m_loadShow.out()) return;
  ServiceFrame::func_Guard({formName, "btn_removeClick"}, [&] {
    const QString kindCode = func_KindCode(pgr_messages->currentIndex());
    ColumnGrid* g = grid(kindCode);
    if (!g) return;
    const int row = g->currentRow();
    if (!g->isDataRow(row)) return;
    const qint32 no = func_TextToInt(g->cells(1, row));
    // The phrase was never stored, so dropping the row is enough and no request goes out.
    if (no == 0) {
      proc_DeleteGridRow(g, row);
      return;
    }
    proc_SaveMessageRemove(no, typeCode, kindCode);
  });
}

void TCustomMessageF::proc_SaveMessageRemove(qint32 no, const QString& type, const QString& kindCode) {
  if (no == 0 || type.isEmpty() || kindCode.isEmpty()) {
    proc_ShowAlert(errAlert, QStringLiteral("상용구삭제"), QStringLiteral("필수 정보가 없습니다."));
    return;
  }
  TMessageRemoveRequest request;
  request.body.no = no;
  request.body.typeCode = type;
  request.body.kindCode = kindCode;
  request.body.companyNo = loginStaff->company.no;
  proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveMessageRemove"}, request,
                MessageService::proc_SaveRestMessageRemove, [this, no, kindCode](const TMessageRemoveResponse& response) {
                  if (!ServiceFrame::func_IsOk(response.header)) {
                    proc_ShowAlert(errAlert, QStringLiteral("상용구"), func_ResultText(response.header));
                    return;
                  }
                  // The grid is found by the captured kind and the row by the phrase number,
                  // because the tab or the row positions may have changed since the request was
                  // sent.
                  ColumnGrid* g = grid(kindCode);
                  if (!g) return;
                  const int row = g->findRow(1, QString::number(no));
                  if (row >= 0) proc_DeleteGridRow(g, row);
                });
}

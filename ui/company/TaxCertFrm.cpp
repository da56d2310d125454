/*
 * Registers the login company as a tax member, or opens the certificate page for one that already
 * is, by switching between two sets of panels in one modal dialog. The constructor starts in the
 * member layout; the first show sends a membership check, whose answer picks the layout and, for a
 * non-member, fills the form. The join button validates the form, then runs the id check and the
 * join as one turn, and success leads back to the member layout. The three requests have a turn
 * each but share one progress bar, timer and counter, and done() resets them all on closing.
 */
#include "ui/company/TaxCertFrm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "platform/WinapiUtils.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "services/TaxService.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"

namespace {

const QString joinTitle = QStringLiteral("세무회원등록");
const QString certTitle = QStringLiteral("인증서 등록");


// A maxLength of 0 leaves Qt's own limit in place. The read-only state is passed on in both cases,
// so proc_SetReadOnlyGrey decides the look of editable fields too.
QLineEdit* newEdit(QWidget* parent, const char* name, int maxLength = 0, bool readOnly = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  proc_SetReadOnlyGrey(edit, readOnly);
  return edit;
}

// Plain text is set because a QLabel by default guesses the format and would render a text that
// looks like markup.
QLabel* caption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Gives a button a named panel of its own, so that proc_SetMemberLayout can hide the panel and the
// button with it. The button is created under the dialog and moves to the panel here.
QWidget* buttonPanel(QWidget* parent, const char* name, QPushButton* button) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  button->setParent(panel);
  row->addWidget(button);
  return panel;
}

// Text of at least 6 and at most 20 characters.
bool inLength(const QString& text) { return text.length() >= 6 && text.length() <= 20; }

}  // namespace

// Builds the panels of both layouts at once; later switches change their visibility alone, so what
// was typed in the form survives being hidden until proc_Init clears it.
TTaxCertF::TTaxCertF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("인증서 및 세무정보 등록 확인"));
  setModal(true);

  // The member's text, the expiry date below it.
  pnl_taxCertNone = new QFrame(this);
  pnl_taxCertNone->setObjectName(QStringLiteral("pnl_taxCertNone"));
  auto* text = new QLabel(pnl_taxCertNone);
  text->setObjectName(QStringLiteral("lb_taxCertNone"));
  // Rich text is needed for the paragraph and line break tags in the text below.
  text->setTextFormat(Qt::RichText);
  text->setAlignment(Qt::AlignCenter);  // lines broken by the text itself
  text->setText(QStringLiteral("<p align=\"center\">세무처리를 신고절차를 자동으로 처리하기 위해서<br>"
                               "필히 전자세금용 공인인증서 또는 사업자 범용공인증서를 등록하셔야 합니다.</p>"
                               "<p align=\"center\">&nbsp;</p>"
                               "<p align=\"center\">공인인증서 발급은 거래은행 홈페이지를 통해서 발급받으실 수 있습니다.</p>"
                               "<p align=\"center\">&nbsp;</p>"
                               "<p align=\"center\">인증서 갱신의 경우 만료일 30일전부터 가능합니다.</p>"));
  lb_taxCertExpireDt = new QLabel(pnl_taxCertNone);
  lb_taxCertExpireDt->setObjectName(QStringLiteral("lb_taxCertExpireDt"));
  // The opener sets this text from outside; plain text shows it exactly as given.
  lb_taxCertExpireDt->setTextFormat(Qt::PlainText);
  lb_taxCertExpireDt->setAlignment(Qt::AlignCenter);
  auto* none = new QVBoxLayout(pnl_taxCertNone);
  none->addStretch(1);
  none->addWidget(text);
  none->addSpacing(16);
  none->addWidget(lb_taxCertExpireDt);
  none->addStretch(1);

  // The membership form.
  pnl_taxMemberJoinForm = new QFrame(this);
  pnl_taxMemberJoinForm->setObjectName(QStringLiteral("pnl_taxMemberJoinForm"));
  QWidget* f = pnl_taxMemberJoinForm;
  edt_id = newEdit(f, "edt_id", 20);
  edt_id->setPlaceholderText(QStringLiteral("6~20자리"));
  edt_pwd = newEdit(f, "edt_pwd", 20);
  edt_pwd->setPlaceholderText(QStringLiteral("6~20자리"));
  edt_pwd2 = newEdit(f, "edt_pwd2", 20);
  for (QLineEdit* pwd : {edt_pwd, edt_pwd2}) pwd->setEchoMode(QLineEdit::Password);  // shown as "*"
  // These read-only fields come from the company record. When one of those checked on joining is
  // missing, the refusal sends the user to the company data instead of letting them type here.
  edt_businessName = newEdit(f, "edt_businessName", 0, true);
  edt_registrationNo = newEdit(f, "edt_registrationNo", 0, true);
  edt_businessType = newEdit(f, "edt_businessType");
  edt_businessClass = newEdit(f, "edt_businessClass");
  edt_postCode = newEdit(f, "edt_postCode", 5);
  edt_postCode->setPlaceholderText(QStringLiteral("우편번호"));
  edt_address = newEdit(f, "edt_address", 0, true);
  edt_bossName = newEdit(f, "edt_bossName", 10, true);
  edt_contactName = newEdit(f, "edt_contactName");
  edt_contactFaxNo = newEdit(f, "edt_contactFaxNo");
  edt_contactTelNo = newEdit(f, "edt_contactTelNo");
  edt_contactCellNo = newEdit(f, "edt_contactCellNo");
  edt_contactEmail = newEdit(f, "edt_contactEmail");

  auto* form = new QVBoxLayout(f);
  for (const QString& note : {QStringLiteral("국세청 연동을 위한 정보 등록 화면입니다."),
                              QStringLiteral("정상적인 세무처리를 위하여 국세청 연동 정보 및 인증서 등록은 필수사항입니다."),
                              QStringLiteral("사업자정보가 다른 경우 업체정보수정 후 인증서 처리하시기 바랍니다.")})
    form->addWidget(caption(f, note));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  int row = 0;
  // Places one captioned row: a single field spans columns 1 to 3, while of a pair the left takes
  // column 1 and the right columns 2 and 3. It holds row by reference and moves it on, so the rows
  // with two captions, which are placed by hand, need their own ++row or the next row would land
  // on top of them.
  auto add = [&](const QString& label, QWidget* left, QWidget* right = nullptr) {
    grid->addWidget(caption(f, label), row, 0);
    if (right) {
      grid->addWidget(left, row, 1);
      grid->addWidget(right, row, 2, 1, 2);
    } else {
      grid->addWidget(left, row, 1, 1, 3);
    }
    ++row;
  };
  add(QStringLiteral("아이디"), edt_id);
  add(QStringLiteral("비밀번호"), edt_pwd);
  add(QStringLiteral("비밀번호확인"), edt_pwd2);
  add(QStringLiteral("사업자명"), edt_businessName, edt_registrationNo);
  grid->addWidget(caption(f, QStringLiteral("업 태")), row, 0);
  grid->addWidget(edt_businessType, row, 1);
  grid->addWidget(caption(f, QStringLiteral("업 종")), row, 2);
  grid->addWidget(edt_businessClass, row, 3);
  ++row;
  add(QStringLiteral("주 소"), edt_postCode, edt_address);
  add(QStringLiteral("대표자명"), edt_bossName);
  add(QStringLiteral("담당자명"), edt_contactName);
  grid->addWidget(caption(f, QStringLiteral("전화번호")), row, 0);
  grid->addWidget(edt_contactTelNo, row, 1);
  grid->addWidget(caption(f, QStringLiteral("팩스번호")), row, 2);
  grid->addWidget(edt_contactFaxNo, row, 3);
  ++row;
  add(QStringLiteral("휴대전화번호"), edt_contactCellNo);
  add(QStringLiteral("담당자 이메일"), edt_contactEmail);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 2);
  form->addLayout(grid);
  form->addStretch(1);

  // The buttons.
  btn_taxCertUrl = func_NewButton(this, "btn_taxCertUrl", QStringLiteral("인증서 등록/갱신"), 34);
  btn_taxMemberJoin = func_NewButton(this, "btn_taxMemberJoin", QStringLiteral("세무회원등록"), 34);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 34);
  for (QPushButton* b : {btn_taxCertUrl, btn_taxMemberJoin, btn_close}) b->setMinimumWidth(110);
  pnl_taxCertUrl = buttonPanel(this, "pnl_taxCertUrl", btn_taxCertUrl);
  pnl_taxMemberJoin = buttonPanel(this, "pnl_taxMemberJoin", btn_taxMemberJoin);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(pnl_taxCertUrl);
  buttons->addWidget(pnl_taxMemberJoin);
  buttons->addWidget(btn_close);

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumHeight(8);
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(500);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(spb_progress);
  layout->addWidget(pnl_taxCertNone, 1);
  layout->addWidget(pnl_taxMemberJoinForm, 1);
  layout->addLayout(buttons);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_taxCertUrl, &QPushButton::clicked, this, [this] { btn_taxCertUrlClick(); });
  connect(btn_taxMemberJoin, &QPushButton::clicked, this, [this] { btn_taxMemberJoinClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
  // Runs every 500 ms while the timer is active, whichever of the three requests started it.
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  for (TRequestTurn* turn : {&m_checkTurn, &m_joinTurn, &m_urlTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));

  // FormCreate
  proc_Init();
  // Shown until the check has answered, so a member doesn't see the form flash up first. The
  // dialog is still hidden here, so show() on its children just marks them to appear with it.
  proc_SetMemberLayout(true);
  resize(674, 511);
}

// Finds the line edits recursively, so a field added to the form later is emptied as well. It also
// blanks the expiry label, so the opener has to set that after construction.
void TTaxCertF::proc_Init() {
  lb_taxCertExpireDt->clear();
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->clear();
}

void TTaxCertF::proc_ClearPasswords() {
  edt_pwd->clear();
  edt_pwd2->clear();
}

// QDialog brings accept() and reject() through done(), so one place covers both ways out. The
// turns are reset first, giving up answers still pending for a form that is going away. The
// passwords are emptied because hiding a dialog keeps its fields and their text. The base call
// comes last, as it emits the finished signals the opener may react to.
void TTaxCertF::done(int result) {
  for (TRequestTurn* turn : {&m_checkTurn, &m_joinTurn, &m_urlTurn}) turn->reset();
  proc_ClearPasswords();
  QDialog::done(result);
}

// Each set pairs a content panel with the panel of its button, so the two can't get out of step.
// Calling it again with the same value changes nothing.
void TTaxCertF::proc_SetMemberLayout(bool member) {
  // The leaving panels go first, so the window never has to hold both.
  const QList<QWidget*> memberPanels = {pnl_taxCertNone, pnl_taxCertUrl};
  const QList<QWidget*> joinPanels = {pnl_taxMemberJoinForm, pnl_taxMemberJoin};
  for (QWidget* p : member ? joinPanels : memberPanels) p->hide();
  for (QWidget* p : member ? memberPanels : joinPanels) p->show();
}

void TTaxCertF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  // Set before the check starts, so a further show while it is pending doesn't start a second one.
  m_shown = true;
  // A refused or failed check counts as not a member.
  RequestRunner::proc_RunTurn<TTaxMemberCheckPacketDto>(
      this, m_checkTurn, {formName, "FormShow"},
      [](TTaxMemberCheckPacketDto& check) { TaxService::proc_GetRestTaxMemberCheck(check); },
      [this](const TTaxMemberCheckPacketDto& check) {
        // Both are needed: an accepted answer with a false body is an ordinary non-member.
        const bool member = ServiceFrame::func_IsOk(check.header) && check.body;
        proc_SetMemberLayout(member);
        // A member's fields stay empty, since its layout doesn't show them.
        if (!member) proc_SetTaxCertForm();
      });
}

// Fills what the company record can supply. Fax, mobile number and post code are cleared for the
// user to type; id and passwords are not touched.
void TTaxCertF::proc_SetTaxCertForm() {
  try {
    const TCompanySummaryDto company = loginStaff->company;
    edt_bossName->setText(company.bossName);
    edt_businessName->setText(company.businessName);
    edt_registrationNo->setText(company.registrationNo);
    edt_businessType->setText(company.businessType);
    edt_businessClass->setText(company.businessClass);
    // Address A, lot 12-3, street S, building 5 and detail 2F give "A 12-3 (S 5) 2F"; without a
    // street or a building the bracket drops out and "A 12-3 2F" remains. An empty detail leaves a
    // trailing blank, which func_JoinForm trims.
    QString address = QStringLiteral("%1 %2").arg(company.address, company.addressBunji);
    if (!company.addressStreet.isEmpty() && !company.addressBuilding.isEmpty())
      address = QStringLiteral("%1 (%2 %3)").arg(address, company.addressStreet, company.addressBuilding);
    address = QStringLiteral("%1 %2").arg(address, company.addressDetail);
    edt_address->setText(address);
    edt_contactName->setText(company.contactName);
    edt_contactFaxNo->clear();
    edt_contactTelNo->setText(company.telNo);
    edt_contactCellNo->clear();
    edt_contactEmail->setText(company.email);
    edt_postCode->clear();
  } catch (const std::exception& e) {
    proc_CodeSiteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetTaxCertForm"), QString::fromUtf8(e.what()));
  }
}

// Id and passwords are taken exactly as typed, so blanks count in their length and in the
// comparison. The other texts are trimmed, and fax, telephone and mobile numbers pass through
// func_DigitsText. The registration number is just trimmed, so any separator in it counts towards
// the ten characters asked for on joining.
TTaxMemberJoinDto TTaxCertF::func_JoinForm() const {
  TTaxMemberJoinDto join;
  join.id = edt_id->text();
  join.pwd = edt_pwd->text();
  join.pwd2 = edt_pwd2->text();
  join.businessName = edt_businessName->text().trimmed();
  join.registrationNo = edt_registrationNo->text().trimmed();
  join.businessType = edt_businessType->text().trimmed();
  join.businessClass = edt_businessClass->text().trimmed();
  join.postcode = edt_postCode->text().trimmed();
  join.address = edt_address->text().trimmed();
  join.bossName = edt_bossName->text().trimmed();
  join.contactName = edt_contactName->text().trimmed();
  join.contactFaxNo = func_DigitsText(edt_contactFaxNo->text());
  join.contactTelNo = func_DigitsText(edt_contactTelNo->text());
  join.contactCellNo = func_DigitsText(edt_contactCellNo->text());
  join.contactEmail = edt_contactEmail->text().trimmed();
  return join;
}

void TTaxCertF::btn_taxMemberJoinClick() {
  try {
    const TTaxMemberJoinDto join = func_JoinForm();
    QString refusal;
    // The first rule that fails supplies the message, and nothing is sent until all pass. An id of
    // 3 characters is refused before the password is looked at.
    if (!inLength(join.id))
      refusal = QStringLiteral("아이디를 6자~20자 사이로 입력하세요.");
    else if (!inLength(join.pwd))
      refusal = QStringLiteral("비밀번호를 6자~20자 사이로 입력하세요.");
    else if (join.pwd != join.pwd2)
      refusal = QStringLiteral("비밀번호와 비밀번호확인이 다릅니다.");
    else if (join.bossName.isEmpty())
      refusal = QStringLiteral("대표자명을 업체정보수정 후 인증서 처리하시기 바랍니다.");
    else if (join.businessName.isEmpty())
      refusal = QStringLiteral("사업자명을 업체정보수정 후 인증서 처리하시기 바랍니다.");
    else if (join.registrationNo.length() != 10)
      refusal = QStringLiteral("사업자번호를 업체정보수정 후 인증서 처리하시기 바랍니다.");
    if (!refusal.isEmpty()) return proc_ShowAlert(errAlert, joinTitle, refusal);

    // The id check, then the join only for a free id; a refused or failed
    // check counts as taken.
    struct TJoinAnswers {
      THeader header;
      // Starts as taken, so an answer that never got as far as the assignment below still reads as
      // a refusal.
      bool taken = true;
      TTaxCertMemberIdDuplicatedPacketDto joined;
    };
    RequestRunner::proc_RunTurn<TJoinAnswers>(
        this, m_joinTurn, {formName, "btn_taxMemberJoinClick"},
        [join](TJoinAnswers& answers) {
          // The work uses the captured copy of the record, so it sends the values that were
          // checked, whatever the fields hold by then.
          TTaxCertMemberIdDuplicatedPacketDto check;
          // Preset to taken, so a packet whose body the service leaves alone doesn't free the id.
          check.body = true;
          TaxService::proc_GetRestTaxMemberIdDuplicated(join, check);
          // The id is free in one case: an accepted answer with a false body. Just then is the
          // join sent.
          answers.taken = !ServiceFrame::func_IsOk(check.header) || check.body;
          if (!answers.taken) TaxService::proc_SaveRestTaxMemberJoin(join, answers.joined);
        },
        [this](const TJoinAnswers& answers) {
          if (answers.taken) return proc_ShowAlert(errAlert, joinTitle, QStringLiteral("사용중인 아이디 입니다."));
          proc_Joined(answers.joined);
        });
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("btn_taxMemberJoinClick"), QString::fromUtf8(e.what()));
  }
}

// Despite the packet type's name, the body here is the outcome of the join, and true means joined.
// A refusal leaves the form and its input as they are, so the user can correct and send again.
void TTaxCertF::proc_Joined(const TTaxCertMemberIdDuplicatedPacketDto& response) {
  if (!ServiceFrame::func_IsOk(response.header) || !response.body)
    return proc_ShowAlert(errAlert, joinTitle, func_ResultText(response.header));
  // The form is hidden first and then emptied, passwords included, so the user doesn't see it go
  // blank.
  proc_SetMemberLayout(true);
  proc_Init();
}

// The address is asked for anew on each click and not kept. The dialog stays open after the
// browser has been started.
void TTaxCertF::btn_taxCertUrlClick() {
  try {
    RequestRunner::proc_RunTurn<TTaxCertUrlPacketDto>(
        this, m_urlTurn, {formName, "btn_taxCertClick"},
        [](TTaxCertUrlPacketDto& response) { TaxService::proc_GetRestTaxCertUrl(response); },
        [this](const TTaxCertUrlPacketDto& response) {
          // Only an http or https address with a host is handed to the browser.
          if (ServiceFrame::func_IsOk(response.header) && WinapiUtils::func_OpenUrl(response.body)) return;
          // One message serves both a refused request and an address that was not opened.
          proc_ShowAlert(errAlert, certTitle, QStringLiteral("인증서 등록 URL을 생성하지 못했습니다."));
        });
  } catch (const std::exception& e) {
    proc_CodeSiteLog(QString::fromLatin1(formName), QStringLiteral("btn_taxCertClick"), QString::fromUtf8(e.what()));
  }
}

// The bank and deposit services against the stand-in's demo agency, logged
// in as a demo manager with the console's field cipher on both sides.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/BankService.h"
#include "services/DepositService.h"
#include "services/ServiceFrame.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/FieldCipherHook.h"

using namespace ServiceFrame;

namespace {

// Runs the deposit and bank services against a demo agency that keeps its own books, so the
// answers follow from its balances and from who is logged in. Each test logs in first, because the
// manager decides which lines a ledger search returns. Expected amounts are worked out from the
// demo's starting balances, so a change to the demo data changes them too. Passwords and account
// numbers are enciphered by the services and deciphered by the server, and the tests check both
// ends.
class DepositDemoTest : public ServiceTest::CipherDemoFixture {
 protected:

  // Runs one ledger search and returns the whole response. The service code has to be set here
  // because the service refuses a search without one. Empty dates in the parameters make the
  // service search the current business day.
  static TDepositLogSearchResponse ledger(const TDepositSearchParams& params = {}) {
    TDepositLogSearchRequest request;
    request.header.serviceCode = QStringLiteral("DEPOSIT_SEARCH_REQUEST");
    request.body = params;
    TDepositLogSearchResponse response;
    DepositService::proc_GetRestDepositLogSearch(request, response);
    return response;
  }
  // Reduces lines to their kind codes in the order received, so one comparison covers both which
  // lines came and their order.
  static QStringList kinds(const TDepositLogList& lines) {
    QStringList out;
    for (const auto& l : lines) out << l.kindCode;
    return out;
  }
};

TEST_F(DepositDemoTest, LedgerListsTheBusinessDaysLinesOfTheManagersCompanies) {
  logIn("A");
  const TDepositLogSearchResponse all = ledger();
  ASSERT_EQ(all.header.resultCode, "0000");
  // The lines of company 300 and its riders and shops; the branch's own
  // shop fee ("BAD") and yesterday's payment stay out.
  EXPECT_EQ(kinds(all.body.list), (QStringList{"IP", "IF", "DF", "DT", "DCF", "CF"}));
  EXPECT_EQ(all.body.total, 6);
  // Index 4 is the "DCF" line of the list above. It goes from company 200 to company 300, and that
  // difference is what makes it a share line.
  const TDepositLogDto& share = all.body.list[4];
  EXPECT_EQ(share.tranFromCompanyNo, 200);
  EXPECT_EQ(share.tranToCompanyNo, 300);
  EXPECT_EQ(share.fromName, "강남지사");
  EXPECT_EQ(share.viewKindCode(), "기사 배송비");
  EXPECT_TRUE(share.viewShareYn());

  TDepositSearchParams shop;
  shop.shopNo = 1001;
  shop.excludeKindCodes = {QStringLiteral("IF")};
  shop.size = 2;
  // Pages count from 0. Three lines at two per page make two pages, so page 1 holds the one line
  // left. In descending order that is "IP", the line that came first in the ascending list above.
  shop.page = 1;
  shop.direction = QStringLiteral("DESC");
  const TDepositLogSearchResponse paged = ledger(shop);
  EXPECT_EQ(paged.body.total, 3);
  EXPECT_EQ(paged.body.pages, 2);
  EXPECT_EQ(kinds(paged.body.list), QStringList{"IP"});

  // A second login in the same test changes whose lines the next search returns.
  logIn("Q");
  TDepositSearchParams moves;
  moves.kindCodes = {QStringLiteral("MV"), QStringLiteral("CPF")};
  EXPECT_EQ(kinds(ledger(moves).body.list), (QStringList{"CPF", "MV"}));
}

TEST_F(DepositDemoTest, WithdrawalNeedsTheDepositPasswordAndBooksItsLines) {
  logIn("A");
  TDepositOutDto out;
  out.staffNo = 21;
  out.price = 10000;
  out.depositPwd = QStringLiteral("wrong-password");
  out.smsVerificationNo = 77;
  TDepositOutPacketDto refused;
  DepositService::proc_GetRestDepositOut(out, refused);
  // The wrong password is refused by the server, not locally, and the balance checked below shows
  // that this attempt took nothing.
  EXPECT_EQ(refused.header.resultCode, "0002");
  EXPECT_EQ(refused.header.resultMessage, "예치금 비밀번호가 일치하지 않습니다.");

  out.depositPwd = QStringLiteral("demo-0000");
  TDepositOutPacketDto done;
  DepositService::proc_GetRestDepositOut(out, done);
  ASSERT_EQ(done.header.resultCode, "0000") << done.header.resultMessage.toStdString();
  EXPECT_EQ(done.body.staffNo, 21);
  // 54000 less the 10000 withdrawn and 500 charged on top leaves 43500. The amount waiting to be
  // paid out is the 10000 alone.
  EXPECT_EQ(done.body.totalPrice, 54000 - 10000 - 500);
  EXPECT_EQ(done.body.readyOutPrice, 10000);
  EXPECT_TRUE(done.body.successYn);
  // The stand-in read the typed password out of the cipher text.
  const auto sent = server_.lastReceived("DEPOSIT_OUT_REQUEST");
  // The result may be empty, so this has to stop the test before it is dereferenced.
  ASSERT_TRUE(sent);
  // Both checks are needed: the first shows that the password did not travel as typed, the second
  // that the server's key opens it.
  EXPECT_NE(sent->body()["depositPwd"].asString(), "demo-0000");
  EXPECT_EQ(server_.decipher(sent->body()["depositPwd"].asString()), "demo-0000");

  TDepositSearchParams rider;
  rider.staffNo = 21;
  rider.includeKindCodes = {QStringLiteral("OP"), QStringLiteral("OF"), QStringLiteral("CF")};
  QStringList booked = kinds(ledger(rider).body.list);
  // Sorting keeps the check independent of the order in which the lines were booked.
  booked.sort();
  EXPECT_EQ(booked, (QStringList{"CF", "OF", "OP"}));
}

TEST_F(DepositDemoTest, MoveBooksTwoLines) {
  logIn("B");
  TDepositMoveRequest request;
  request.body.fromCompanyNo = 200;
  request.body.toStaffNo = 23;
  request.body.price = 20000;
  request.body.memo = QStringLiteral("기사 지원");
  request.body.depositPwd = QStringLiteral("demo-0000");
  TDepositMoveResponse response;
  DepositService::proc_GetRestDepositMove(request, response);
  ASSERT_EQ(response.header.resultCode, "0000") << response.header.resultMessage.toStdString();
  // Stops the test if a line is missing, as the checks below index both.
  ASSERT_EQ(response.body.deposits.size(), 2);
  EXPECT_EQ(kinds(response.body.deposits), (QStringList{"MV", "MV"}));
  // The first line carries the paying side and the second the receiving side. The payer's price is
  // negative, and its new total is 830000 - 20000 = 810000.
  EXPECT_EQ(response.body.deposits[0].fromPrice, -20000);
  EXPECT_EQ(response.body.deposits[0].fromTotalPrice, 830000 - 20000);
  EXPECT_EQ(response.body.deposits[1].toPrice, 20000);
  EXPECT_EQ(response.body.deposits[1].toName, "박기사");
  EXPECT_EQ(response.body.deposits[1].memo, "기사 지원");

  // The same request is used again with an amount far above the 810000 left, which the server
  // refuses with its own code.
  request.body.price = 100000000;
  TDepositMoveResponse tooMuch;
  DepositService::proc_GetRestDepositMove(request, tooMuch);
  EXPECT_EQ(tooMuch.header.resultCode, "0010");
}

TEST_F(DepositDemoTest, AccountHolderIsFoundByTheDecipheredAccount) {
  logIn("A");
  TBankDto typed;
  typed.bankCode = QStringLiteral("004");
  typed.bankAccountNo = QStringLiteral("11122233300021");
  TBankPacketDto owner;
  BankService::proc_GetRestBankOwner(typed, owner);
  ASSERT_EQ(owner.header.resultCode, "0000");
  EXPECT_TRUE(owner.body.successYn);
  EXPECT_EQ(owner.body.bankAccountOwner, "김배달");
  // The reply's account is kept as it comes: the cipher text of the typed one.
  EXPECT_NE(owner.body.bankAccountNo, typed.bankAccountNo);
  // The reply has to be deciphered before it can be compared with the typed number or shown to a
  // user.
  EXPECT_EQ(func_EncryptDecrypt(owner.body.bankAccountNo, QStringLiteral("D")), typed.bankAccountNo);
  EXPECT_EQ(server_.decipher(server_.lastReceived("BANK_OWNER_REQUEST")->body()["bankAccountNo"].asString()),
            "11122233300021");

  typed.bankAccountNo = QStringLiteral("99999999");
  TBankPacketDto unknown;
  BankService::proc_GetRestBankOwner(typed, unknown);
  // An unknown account is not an error in the header. Only successYn and the empty owner tell that
  // no holder was found, so callers must look at both header and body.
  EXPECT_EQ(unknown.header.resultCode, "0000");
  EXPECT_FALSE(unknown.body.successYn);
  EXPECT_EQ(unknown.body.bankAccountOwner, "");

  TBankDto edit;
  edit.staffNo = 22;
  edit.bankCode = QStringLiteral("088");
  edit.bankAccountNo = QStringLiteral("11122233300022");
  edit.bankAccountOwner = QStringLiteral("이라이더");
  TBankPacketDto unverified;
  // The edit is complete except for a verification number, and the server refuses it with 1013.
  // The same edit passes once the number is set.
  BankService::proc_SaveRestBankEdit(edit, unverified);
  EXPECT_EQ(unverified.header.resultCode, "1013");
  edit.otpVerificationNo = 123456;
  TBankPacketDto saved;
  BankService::proc_SaveRestBankEdit(edit, saved);
  EXPECT_EQ(saved.header.resultCode, "0000");
  EXPECT_EQ(saved.body.staffNo, 22);
  EXPECT_EQ(saved.body.bankAccountOwner, "이라이더");
}

TEST_F(DepositDemoTest, VirtualAccountIsCreatedEditedAndRemoved) {
  logIn("A");
  TVbankCreateRequest create;
  create.header.serviceCode = QStringLiteral("VBANK_CREATE_REQUEST");
  create.body.shopNo = 1002;
  create.body.vbankCode = QStringLiteral("088");
  create.body.vbankAccountOwner = QStringLiteral("테헤란치킨");
  create.body.minAmount = 30000;
  TVbankCreateResponse created;
  BankService::proc_SetRestVbankCreate(create, created);
  ASSERT_EQ(created.header.resultCode, "0000");
  EXPECT_EQ(created.body.vbankCode, "088");
  // The request named only the bank, so the account number is the server's choice. The edit and
  // removal below depend on it.
  EXPECT_FALSE(created.body.vbankAccountNo.isEmpty());
  EXPECT_EQ(created.body.ownerShopNo, 1002);
  TVbankCreateResponse again;
  // Repeating the request for the same shop is refused, so this check has to run while the account
  // still exists.
  BankService::proc_SetRestVbankCreate(create, again);
  EXPECT_EQ(again.header.resultCode, "0013");

  TVbankEditRequest edit;
  edit.header.serviceCode = QStringLiteral("VBANK_EDIT_REQUEST");
  // Edit and removal find the account by bank code and account number. Both are taken from the
  // create answer, where the fields have other names.
  edit.body.bankCd = created.body.vbankCode;
  edit.body.acctNo = created.body.vbankAccountNo;
  edit.body.shopNo = 1002;
  edit.body.vbankAccountOwner = QStringLiteral("테헤란치킨 역삼");
  TVbankEditResponse edited;
  BankService::proc_SaveRestVbankEdit(edit, edited);
  EXPECT_EQ(edited.header.resultCode, "0000");
  EXPECT_EQ(edited.body.vbankAccountOwner, "테헤란치킨 역삼");
  // The edit did not set a minimum amount, and the 30000 given at creation is now 0. An edit
  // replaces this value, so a caller has to send it again to keep it.
  EXPECT_EQ(edited.body.minAmount, 0);

  TVbankRemoveRequest remove;
  remove.header.serviceCode = QStringLiteral("VBANK_REMOVE_REQUEST");
  remove.body.bankCd = edit.body.bankCd;
  remove.body.acctNo = edit.body.acctNo;
  remove.body.shopNo = 1002;
  TVbankRemoveResponse removed;
  BankService::proc_SaveRestVbankRemove(remove, removed);
  EXPECT_EQ(removed.header.resultCode, "0000");
  TVbankRemoveResponse gone;
  // Removing the account a second time fails with 0012, which shows that the first removal took
  // effect.
  BankService::proc_SaveRestVbankRemove(remove, gone);
  EXPECT_EQ(gone.header.resultCode, "0012");
}

}  // namespace

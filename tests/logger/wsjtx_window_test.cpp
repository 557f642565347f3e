// The WSJT-X link in the main window: off until the Options menu switches
// it on, and a QSO that arrives while the operator types a call is logged
// and listed without touching what is being typed.
#include "logger/wsjtx/wsjtx_panel.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/logger/main_form_fixture.h"
#include "tests/support/hex_datagram.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QUdpSocket>

namespace zentrel {
namespace {

class WsjtxWindow : public test::MainFormTest {};

TEST_F(WsjtxWindow, AQsoArrivingWhileACallIsTypedLeavesTheTypingAsItWas)
{
    openWithLog(test::logOf({test::Qso{}}, "02"));
    session.setOwnGrid("FN31", true);
    auto* wsjtxSwitch = find<QAction>("mWsjtx");
    ASSERT_NE(wsjtxSwitch, nullptr);
    EXPECT_FALSE(wsjtxSwitch->isChecked()); // nothing listens until asked
    EXPECT_FALSE(form->wsjtx()->wsjtx().link().listening());

    // A free port, so the test never meets a WSJT-X running on this machine.
    quint16 port = 0;
    {
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        port = probe.localPort();
    }
    session.options().setWsjtxPort(port);
    wsjtxSwitch->trigger();
    ASSERT_TRUE(form->wsjtx()->wsjtx().link().listening());
    EXPECT_TRUE(session.options().wsjtxOn());
    // The settings' default: this machine only.
    EXPECT_EQ(form->wsjtx()->wsjtx().link().localAddress(), QHostAddress(QHostAddress::LocalHost));

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* call = find<QLineEdit>("CallSign");
    call->setFocus();
    QTest::keyClicks(call, QStringLiteral("W2AB"));
    QTest::keyClick(call, Qt::Key_Left); // the operator's cursor, mid-call
    ASSERT_EQ(call->cursorPosition(), 3);
    ASSERT_EQ(QApplication::focusWidget(), call);

    QUdpSocket wsjtx;
    const std::string qso = test::readHexDatagram("qso_logged.hex");
    wsjtx.writeDatagram(qso.data(), static_cast<qint64>(qso.size()), QHostAddress::LocalHost, port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.log().lineCount() == 4; }, 5000));

    EXPECT_EQ(call->text(), QStringLiteral("W2AB"));
    EXPECT_EQ(call->cursorPosition(), 3);
    EXPECT_EQ(QApplication::focusWidget(), call);
    EXPECT_TRUE(dialogs.shown.empty());
    auto* list = form->wsjtx()->window()->findChild<QListWidget*>(QStringLiteral("wsjtxList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("W1XYZ FN42 on 144: logged"))) << list->item(0)->text().toStdString();

    // The typing goes on where it was: Enter takes the call the operator typed.
    QTest::keyClicks(call, QStringLiteral("C"));
    EXPECT_EQ(call->text(), QStringLiteral("W2ACB"));

    wsjtxSwitch->trigger();
    EXPECT_FALSE(form->wsjtx()->wsjtx().link().listening());
    EXPECT_FALSE(session.options().wsjtxOn());
}

} // namespace
} // namespace zentrel

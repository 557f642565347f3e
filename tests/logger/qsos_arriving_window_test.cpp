// QSOs from WSJT-X keep arriving while the logger waits for the operator:
// the log editor is open, the "DL" question is up, a failed save is being
// reported. None of them may be lost, and the deletion the operator
// confirmed is the one carried out.
#include "formats/text_file.h"
#include "logger/reports/log_editor_window.h"
#include "logger/wsjtx/wsjtx_message.h"
#include "logger/wsjtx/wsjtx_panel.h"
#include "logger/wsjtx/wsjtx_session.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/logger/main_form_fixture.h"
#include "tests/support/refusing_disk.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUdpSocket>

#include <cerrno>

namespace zentrel {
namespace {

// A QSO as WSJT-X reports it when it is logged: 144.174 MHz FT8.
wsjtx::QsoLogged fromWsjtx(const std::string& call, const std::string& grid, int minute)
{
    wsjtx::QsoLogged q;
    q.timeOff = {true, 2024, 6, 10, 9, minute, 0};
    q.timeOn = q.timeOff;
    q.dxCall = call;
    q.dxGrid = grid;
    q.txHz = 144174000;
    q.mode = "FT8";
    q.reportReceived = "-07";
    return q;
}

bool logHolds(const core::CoreSession& session, const std::string& call)
{
    for (const auto& line : session.log().qsoLines())
        if (formats::LogLine(line).call() == call)
            return true;
    return false;
}

class QsosArriving : public test::MainFormTest {
protected:
    void SetUp() override
    {
        openWithLog(test::logOf({{.call = "K2XYZ", .time = "0850"}, {.call = "W1AW", .time = "0855"}}, "02"));
        session.setOwnGrid("FN20", false);
    }
    wsjtx::WsjtxSession& link() { return form->wsjtx()->wsjtx(); }
};

TEST_F(QsosArriving, AQsoLoggedWhileTheEditorIsOpenIsKeptByItsSave)
{
    typeInCall("ED");
    auto* editor = form->findChild<reports::LogEditorWindow*>();
    ASSERT_TRUE(editor && editor->isVisible());

    // WSJT-X logs a QSO while the operator corrects the first one.
    ASSERT_EQ(link().logQso(fromWsjtx("N3FT", "FN10", 1)).outcome, wsjtx::Outcome::Logged);
    ASSERT_EQ(session.log().qsoCount(), 3);

    auto* list = editor->findChild<QListWidget*>(QStringLiteral("qsoList"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    auto* box = editor->findChild<QLineEdit*>(QStringLiteral("callBox"));
    ASSERT_EQ(box->text(), QStringLiteral("K2XYZ"));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("K2XYW"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::Key_Space);

    EXPECT_TRUE(logHolds(session, "K2XYW"));
    EXPECT_FALSE(logHolds(session, "K2XYZ"));
    EXPECT_TRUE(logHolds(session, "N3FT")) << "the WSJT-X QSO was dropped by the editor's save";
    EXPECT_EQ(session.log().qsoCount(), 3);
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(session.log().lines()));
}

TEST_F(QsosArriving, DlDeletesTheQsoItAskedAboutNotOneThatArrivedMeanwhile)
{
    dialogs.answers = {platform::Answer::Ok};
    dialogs.onAsk = [this] {
        dialogs.onAsk = nullptr;
        ASSERT_EQ(link().logQso(fromWsjtx("N3FT", "FN10", 1)).outcome, wsjtx::Outcome::Logged);
    };
    typeInCall("DL");

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown[0].text.find("W1AW"), std::string::npos); // the question named W1AW
    EXPECT_FALSE(logHolds(session, "W1AW"));
    EXPECT_TRUE(logHolds(session, "N3FT"));
    EXPECT_TRUE(logHolds(session, "K2XYZ"));
    EXPECT_EQ(session.log().qsoCount(), 2);
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(session.log().lines()));
    // The undo copy holds the log as it was asked about, and what came since.
    EXPECT_NE(folder.read("june.rl1").find("W1AW"), std::string::npos);
}

// A full disk refuses the typed QSO and the operator is told in a box;
// QSOs arriving from WSJT-X meanwhile and after are refused or logged in
// the WSJT-X list, never in a box, and the link goes on listening.
TEST_F(QsosArriving, AFailedSaveStopsNeitherTheLinkNorTheQsosAfterIt)
{
    quint16 port = 0;
    {
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        port = probe.localPort();
    }
    session.options().setWsjtxPort(port);
    find<QAction>("mWsjtx")->trigger();
    ASSERT_TRUE(link().link().listening());
    QUdpSocket sender;
    const auto send = [&](const std::string& call, int minute) {
        const std::string datagram = wsjtx::writeQsoLogged("WSJT-X", fromWsjtx(call, "FN10", minute));
        sender.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), QHostAddress::LocalHost, port);
    };

    int refusedInList = 0;
    QObject::connect(&link(), &wsjtx::WsjtxSession::listed, form.get(),
                     [&](const QString&, bool refused) { refusedInList += refused ? 1 : 0; });
    {
        test::RefusingDisk full(ENOSPC);
        formats::InstalledFileSystem installed(&full);
        // While the box about the typed QSO is up, two QSOs arrive.
        dialogs.onMessage = [&] {
            dialogs.onMessage = nullptr;
            send("N3AA", 1);
            send("N3BB", 2);
            QTest::qWait(300);
        };
        auto* call = find<QLineEdit>("CallSign");
        call->setFocus();
        QTest::keyClicks(call, QStringLiteral("K3TYP"));
        QTest::keyClick(call, Qt::Key_Return);
        auto* grid = find<QLineEdit>("Exchange");
        QTest::keyClicks(grid, QStringLiteral("FN21"));
        QTest::keyClick(grid, Qt::Key_Return);
        if (session.options().acceptMode() == core::AcceptMode::Manual)
            QTest::keyClick(find<QPushButton>("saveButton"), Qt::Key_Return);
        QTest::qWait(300);
    }
    // The typed QSO's refusal is the only box; the WSJT-X ones are listed.
    ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.texts().back();
    EXPECT_EQ(dialogs.shown[0].title, " QSO not saved");
    EXPECT_EQ(refusedInList, 2);
    EXPECT_EQ(session.log().qsoCount(), 2);

    // The disk has room again: every QSO from now on is logged.
    for (int i = 0; i < 5; ++i)
        send("N3C" + std::string(1, static_cast<char>('A' + i)), 10 + i);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.log().qsoCount() == 7; }, 5000))
        << session.log().qsoCount() << " QSOs in the log";
    EXPECT_TRUE(link().link().listening());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The save that leaves room for only a few more QSOs says so without a box:
// WSJT-X's QSOs go on being logged, and a typed one shows it on the Last
// QSO line.
TEST_F(QsosArriving, LogNearlyFullIsSaidWithoutStoppingTheLogging)
{
    std::vector<test::Qso> qsos(static_cast<std::size_t>(core::LogLineLimit - 2 - core::LogRoomWarning - 2),
                                test::Qso{.call = "K2XYZ", .time = "0850"});
    folder.write("june.rlg", formats::joinCrLf(test::logOf(qsos, "02")));
    form->loggingPanel()->loadLogFile("june.rlg");
    session.setOwnGrid("FN20", false);
    dialogs.clear();
    std::vector<QString> listed;
    QObject::connect(&link(), &wsjtx::WsjtxSession::listed, form.get(),
                     [&](const QString& line, bool) { listed.push_back(line); });

    ASSERT_EQ(link().logQso(fromWsjtx("N3AA", "FN10", 1)).outcome, wsjtx::Outcome::Logged);
    ASSERT_EQ(link().logQso(fromWsjtx("N3BB", "FN10", 2)).outcome, wsjtx::Outcome::Logged);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[1].contains(QStringLiteral("Log nearly full"))) << listed[1].toStdString();
    ASSERT_EQ(link().logQso(fromWsjtx("N3CC", "FN10", 3)).outcome, wsjtx::Outcome::Logged);
    EXPECT_TRUE(dialogs.shown.empty());

    // The save that fills the log, typed: said on the Last QSO line.
    for (int i = 0; session.log().lineCount() < core::LogLineLimit - 1; ++i)
        ASSERT_EQ(link().logQso(fromWsjtx("N4A" + std::string(1, static_cast<char>('A' + i)), "FN10", 10 + i)).outcome,
                  wsjtx::Outcome::Logged);
    typeInCall("K3TYP");
    auto* grid = find<QLineEdit>("Exchange");
    QTest::keyClicks(grid, QStringLiteral("FN21"));
    QTest::keyClick(grid, Qt::Key_Return);
    if (session.log().lineCount() < core::LogLineLimit)
        QTest::keyClick(find<QPushButton>("saveButton"), Qt::Key_Return);
    ASSERT_EQ(session.log().lineCount(), core::LogLineLimit);
    EXPECT_TRUE(find<QLabel>("lastQsoLabel")->text().startsWith(QStringLiteral("Log full")))
        << find<QLabel>("lastQsoLabel")->text().toStdString();
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
} // namespace zentrel

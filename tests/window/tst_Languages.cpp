// The main window and the options dialog in each language of the catalogue,
// as built for the program: every label and button translated and whole in
// its room, the access keys kept; under C exactly the English of the layout.
// Run at 96 DPI and again on a 192 DPI screen unscaled, where the twips become twice
// the pixels and the fitted font must still make room.

#include "Catalogue.h"
#include "FittedFont.h"
#include "OptionsDialog.h"
#include "WindowRig.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QImage>
#include <QLocale>

class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void setupPanelLabelsAreTranslatedAndWhole_data();
    void setupPanelLabelsAreTranslatedAndWhole();
    void optionsDialogMakesRoom_data();
    void optionsDialogMakesRoom();
    void restoredCaptionsFitTheTitleBar_data();
    void restoredCaptionsFitTheTitleBar();

private:
    WindowRig rig;
};

namespace {

struct Room {
    const char* element;
    int padding; // as FittedFont counts it
};
// The texts the layout's fixed rooms hold.
constexpr Room Rooms[] = {{"LabState", 0}, {"Label3", 0}, {"Label4", 0}, {"Label6", 0},
                          {"Labtitle", 4}, {"CmdSave", 8}, {"CmdCancel", 8}};

void languageRows()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"de", "es", "fr", "pt_BR", "ru", "C"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Loads the catalogue as the program does, from the folder lrelease built it in.
bool speak(const QString& language)
{
    const bool found = Catalogue::load(QLocale(language), {QStringLiteral(VADIZI_QM_DIR)});
    Catalogue::install(*QCoreApplication::instance());
    return found;
}

QString drawn(QString text) { return text.remove(QLatin1Char('&')); }

} // namespace

void TestLanguages::cleanup()
{
    rig.window.reset();
    speak(QStringLiteral("C"));
}

void TestLanguages::setupPanelLabelsAreTranslatedAndWhole_data() { languageRows(); }

void TestLanguages::setupPanelLabelsAreTranslatedAndWhole()
{
    QFETCH(QString, language);
    const bool isEnglish = language == QLatin1String("C");
    QCOMPARE(speak(language), !isEnglish);
    WindowRig::resetStore();
    FrmMain& w = rig.start();
    QVERIFY(rig.restoreActive());
    QTest::mouseClick(rig.element("CmdSetup"), Qt::LeftButton);
    QCOMPARE(w.frameGeometry().height(), rig.outerTwipsInPixels(WindowElements::SetupHeight).height());
    // The panel drawn as the user sees it.
    const QImage picture = w.grab().toImage();
    QVERIFY(!picture.isNull());

    const auto layoutText = [](WindowLayout::Id id) {
        return QString::fromUtf8(WindowLayout::Elements[id].text.data());
    };
    const QString english[] = {QStringLiteral("Online time left"), layoutText(WindowLayout::Label3),
                               layoutText(WindowLayout::Label4), layoutText(WindowLayout::Label6),
                               QStringLiteral("Vadizi " VADIZI_VERSION " - by the Vadizi developers"),
                               layoutText(WindowLayout::CmdSave), layoutText(WindowLayout::CmdCancel)};
    for (std::size_t i = 0; i < std::size(Rooms); ++i) {
        QWidget* element = rig.element(Rooms[i].element);
        QVERIFY(element);
        const auto* label = qobject_cast<QLabel*>(element);
        const QString text = label ? label->text() : static_cast<QPushButton*>(element)->text();
        if (isEnglish) {
            QCOMPARE(text, english[i]);
        } else {
            QVERIFY2(text != english[i], qPrintable(text));
            QCOMPARE(text.count(QLatin1Char('&')), english[i].count(QLatin1Char('&')));
        }
        const int width = QFontMetrics(element->font()).horizontalAdvance(drawn(text)) + Rooms[i].padding;
        QVERIFY2(width <= element->width(), qPrintable(QStringLiteral("%1 %2: %3 px in %4 at %5 DPI")
                                                           .arg(QLatin1String(Rooms[i].element), text)
                                                           .arg(width)
                                                           .arg(element->width())
                                                           .arg(w.logicalDpiX())));
    }
    // The caption of the restored window and the tool tips come from the same catalogue.
    QCOMPARE(rig.caption(), QString::fromStdString(UserText::usage("Vadizi Offline")));
    QCOMPARE(isEnglish, rig.caption() == QLatin1String("Vadizi Offline"));
    QCOMPARE(isEnglish, rig.element("CmdSetup")->toolTip() == QLatin1String("Setup or reset times"));
}

void TestLanguages::optionsDialogMakesRoom_data() { languageRows(); }

void TestLanguages::optionsDialogMakesRoom()
{
    QFETCH(QString, language);
    speak(language);
    OptionsDialog dialog({}, true, "", ConnectionChoice({"Time SIM"}), {}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(language == QLatin1String("C"), dialog.windowTitle() == QLatin1String("Vadizi Options"));
    const auto whole = [](QWidget* w, const QString& text) {
        return QFontMetrics(w->font()).horizontalAdvance(drawn(text)) <= w->width();
    };
    const auto* form = dialog.findChild<QFormLayout*>();
    QVERIFY(form);
    for (int row = 0; row < form->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        QVERIFY(label);
        QVERIFY2(whole(label, label->text()), qPrintable(label->text()));
    }
    auto* hangUp = dialog.findChild<QCheckBox*>(QStringLiteral("HangUpAtLimit"));
    QVERIFY(hangUp->width() >= hangUp->sizeHint().width());
    auto* scheme = dialog.findChild<QComboBox*>(QStringLiteral("Scheme"));
    QVERIFY(scheme->width() >= scheme->sizeHint().width());
    for (const char* name : {"CountEvery", "CountOnly", "AddConnection"}) {
        auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        QVERIFY2(button->width() >= button->sizeHint().width(), name);
    }
}

void TestLanguages::restoredCaptionsFitTheTitleBar_data() { languageRows(); }

// The window manager draws the caption, in its own font, so no fitted font
// can make room there; only the wording can. The room is what openbox's
// stock theme leaves a window of the layout's width at 96 DPI beside its
// icon and three buttons, in its 8-point bold sans, measured on the real
// frame: captions up to 94.9 px as measured here were drawn whole, one of
// 98.6 px came out elided.
void TestLanguages::restoredCaptionsFitTheTitleBar()
{
    QFETCH(QString, language);
    speak(language);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    QVERIFY2(id >= 0, "DejaVu Sans Bold is missing (tools/deps test)");
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setBold(true);
    font.setPointSizeF(8);
    QImage at96(1, 1, QImage::Format_RGB32);
    at96.setDotsPerMeterX(3780); // 96 DPI
    at96.setDotsPerMeterY(3780);
    const QFontMetricsF metrics(font, &at96);
    constexpr double Room = 96;
    for (const char* caption : {"Vadizi Offline", "Vadizi OnLine"}) {
        const QString text = QString::fromStdString(UserText::usage(caption));
        const double width = metrics.horizontalAdvance(text);
        QVERIFY2(width <= Room, qPrintable(QStringLiteral("%1: %2 px").arg(text).arg(width)));
    }
}

VADIZI_WINDOW_TEST_MAIN(TestLanguages)
#include "tst_Languages.moc"

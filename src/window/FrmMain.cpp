#include "FrmMain.h"

#include "AccessibleNames.h"
#include "Accessibility.h"
#include "AddTimeDialog.h"
#include "FieldLengthLimit.h"
#include "FittedFont.h"
#include "Module1.h"
#include "OptionsDialog.h"
#include "SettingsKeys.h"
#include "TrayItem.h"
#include "Twips.h"
#include "WaylandActivation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using WindowLayout::FieldLimit;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// A picture in every size the build drew it in, "<name>-<size>.png"; the
// size comes from the name, so that no file is read before it is shown.
QIcon picture(const QString& name)
{
    QIcon icon;
    const QDir pictures(QStringLiteral(":/"));
    for (const QString& file : pictures.entryList({name + QStringLiteral("-*.png")}, QDir::Files)) {
        const int size = file.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0).toInt();
        icon.addFile(pictures.filePath(file), QSize(size, size));
    }
    return icon;
}

QString creditLine() { return QString::fromStdString(WindowLayout::creditLine(VADIZI_VERSION)); }

} // namespace

FrmMain::FrmMain(SettingsStore& store, ConnectionProbe& probe, Clock& clock, Alerts& alerts,
                 const QString& decimalSeparator, QWidget* parent, SessionLog* log)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      meter_(*this, store, probe, clock, alerts, decimalSeparator.toStdString()), probe_(probe),
      decimalKey_(decimalKey(decimalSeparator.toStdString())),
      backgroundIsMinimized_(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowIcon(picture(QStringLiteral("vadizi")));
    Accessibility::installRoles();
    fontScale_ = FittedFont::layoutScale(QApplication::font(this).pointSizeF());
    buildElements();
    announcer_ = new Announcer(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // On the session's seconds as it counts them, which panels work out alone.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &FrmMain::Timer1_Timer);
    Timer1->start();
    probe_.onChange([this] { wake(); });

    newDay_ = new QTimer(this);
    newDay_->setSingleShot(true);
    connect(newDay_, &QTimer::timeout, this, [this] {
        wake(); // a resting timer misses the new date: the tick follows it
        meter_.refreshOutlook();
        scheduleNewDay();
    });
    scheduleNewDay();

    auto* history = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    connect(history, &QShortcut::activated, this, &FrmMain::historyRequested);
    // Escape leaves the panel as Cancel does; with the panel closed it is no key of ours.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (outerHeight_ == SetupHeight)
            meter_.CmdCancel_Click();
    });

    meter_.setSessionLog(log);
    Form_Load();
}

FrmMain::~FrmMain() { probe_.onChange({}); }

// A larger desktop font enlarges the layout as a higher DPI would.
QRect FrmMain::pixels(const QRect& twips) const
{
    return Twips::toPixels(twips, logicalDpiX() * fontScale_, logicalDpiY() * fontScale_);
}

void FrmMain::buildElements()
{
    using namespace WindowLayout;
    for (int id = 0; id < ElementCount; ++id) {
        const Element& e = Elements[id];
        const QString text = fromStd(id == WindowLayout::LabState ? UserText::usage(e.text.data()) : WindowLayout::text(e));
        QWidget* element = nullptr;
        switch (e.kind) {
        case Kind::PictureButton:
        case Kind::Button:
            element = new QPushButton(text, this);
            break;
        case Kind::TextBox:
            element = new QLineEdit(text, this);
            break;
        case Kind::Label: {
            auto* label = new QLabel(text, this);
            const Qt::Alignment across = e.align == Align::Right    ? Qt::AlignRight
                                         : e.align == Align::Center ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
            label->setAlignment(across | Qt::AlignVCenter);
            element = label;
            break;
        }
        case Kind::Line:
        case Kind::Rectangle:
            element = new QFrame(this);
            // Drawn on the window's own surface: a click there is the window's.
            element->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        }
        element->setObjectName(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
        element->setGeometry(pixels(QRect(e.twips.left, e.twips.top, e.twips.width, e.twips.height)));
        if (!e.toolTip.empty())
            element->setToolTip(fromStd(WindowLayout::toolTip(e)));
        elements_[id] = element;
    }
    const auto as = [this]<typename T>(T*& member, Id id) { member = static_cast<T*>(elements_[id]); };
    as(CmdSetup, WindowLayout::CmdSetup);
    as(LabTime, WindowLayout::LabTime);
    as(LabState, WindowLayout::LabState);
    as(Line1, WindowLayout::Line1);
    as(CmdSave, WindowLayout::CmdSave);
    as(Label3, WindowLayout::Label3);
    as(CmdCancel, WindowLayout::CmdCancel);
    as(Label4, WindowLayout::Label4);
    as(Label6, WindowLayout::Label6);
    as(Shape1, WindowLayout::Shape1);
    as(Labtitle, WindowLayout::Labtitle);
    for (std::size_t i = 0; i < Fields.size(); ++i)
        as(TxtTTime[i], Fields[i]);

    CmdSetup->setIcon(picture(QStringLiteral("setup")));
    CmdSetup->setIconSize(QSize(16, 16));
    connect(CmdSetup, &QPushButton::clicked, this, [this] { meter_.CmdSetup_Click(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { meter_.CmdSave_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { meter_.CmdCancel_Click(); });

    QFont timeFont;
    timeFont.setFamilies({QString::fromUtf8(TimeFontFace.data(), static_cast<qsizetype>(TimeFontFace.size())),
                          QStringLiteral("Sans Serif")});
    timeFont.setStyleHint(QFont::SansSerif);
    timeFont.setPointSizeF(TimeFontPoints * fontScale_);
    timeFont.setWeight(QFont::Normal);
    LabTime->setFont(timeFont);

    Line1->setFrameStyle(QFrame::HLine | QFrame::Plain);
    Line1->setGeometry(Line1->x(), Line1->y(), Line1->width(), 1);

    for (int i = 0; i < 3; ++i) {
        QLineEdit* field = TxtTTime[i];
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        limits_[i] = new FieldLengthLimit(field, FieldLimit, decimalKey_);
        field->setValidator(limits_[i]);
        field->installEventFilter(this);
    }

    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setAutoFillBackground(true);
    QPalette tip = palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    Shape1->setPalette(tip);
    Labtitle->setPalette(tip);
    Labtitle->raise();
    const Rect options = WindowLayout::CmdOptions.twips;
    CmdOptions = OptionsDialog::makeButton(this, pixels(QRect(options.left, options.top, options.width, options.height)));
    connect(CmdOptions, &QPushButton::clicked, this, [this] { OptionsDialog::ask(this, meter_, optionsNote_); });

    std::vector<QWidget*> chain;
    for (const Id id : focusOrder()) {
        chain.push_back(elements_[id]);
        if (id == OptionsFollows)
            chain.push_back(CmdOptions);
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    nameElements();

    fitFont();
}

// The names a screen reader says, the labels tied to their fields, and
// Enter on a focused button of the panel pressing it, as Space does (the
// setup button keeps Enter for nothing, so that keys typed at the strip
// open no panel).
void FrmMain::nameElements()
{
    using namespace WindowLayout;
    for (int id = 0; id < ElementCount; ++id)
        if (const std::string name = WindowLayout::accessibleName(static_cast<Id>(id)); !name.empty())
            elements_[id]->setAccessibleName(fromStd(name));
    CmdOptions->setAccessibleName(fromStd(optionsAccessibleName()));
    Label3->setBuddy(TxtTTime[0]);
    Label4->setBuddy(TxtTTime[1]);
    Label6->setBuddy(TxtTTime[2]);
    for (QPushButton* button : {CmdSave, CmdCancel, CmdOptions})
        button->setAutoDefault(true);
}

void FrmMain::fitFont()
{
    const auto texts = FittedFont::fixedTexts(VADIZI_VERSION);
    QFont font = QApplication::font(this);
    const qreal largest = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    font.setPointSizeF(FittedFont::size(largest, [&](double size) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        return std::all_of(texts.begin(), texts.end(), [&](const FittedFont::Text& t) {
            return metrics.horizontalAdvance(QString::fromStdString(t.text)) + t.padding
                   <= elements_[t.element]->width();
        });
    }));
    setFont(font);
}

void FrmMain::Form_Load()
{
    meter_.ChkDayMonth();
    meter_.GetSettings();
    meter_.logLoaded();
    Labtitle->setText(creditLine());
    setOuterHeight(CompactHeight);
    move(screen() ? screen()->geometry().topLeft() : QPoint(0, 0));
}

// The outer size is the layout's, less the frame the window manager really
// draws (known once it has framed the window); the client never shrinks
// below what the height must show, whatever a frame takes.
void FrmMain::applyGeometry()
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int frameWidth = frame.width() - client.width();
    const int frameHeight = frame.height() - client.height();
    const QRect outer = pixels(QRect(0, 0, OuterWidth, outerHeight_));
    const int shown = outerHeight_ == SetupHeight ? LayoutHeight : CompactClientHeight;
    const QRect least = pixels(QRect(0, 0, LayoutWidth, shown));
    setFixedSize(std::max(outer.width() - frameWidth, least.width()),
                 std::max(outer.height() - frameHeight, least.height()));
}

// Cut off at the compact height, the panel is hidden as well: a control the
// user cannot see must take no focus, key, access key or click, or Alt+U on
// the strip would save the fields' start texts over the figures. Only the
// height decides, so a panel left open while minimized still works.
void FrmMain::showPanel(bool shown)
{
    for (int id = 0; id < WindowLayout::ElementCount; ++id)
        if (WindowLayout::Elements[id].setupPanel)
            elements_[id]->setVisible(shown);
    CmdOptions->setVisible(shown);
}

void FrmMain::showOptionsNote(const std::string& note)
{
    optionsNote_ = note;
    const QString tip = fromStd(WindowLayout::toolTip(WindowLayout::CmdOptions));
    CmdOptions->setToolTip(note.empty() ? tip : tip + QStringLiteral("\n") + fromStd(note));
    CmdOptions->setText(note.empty() ? QStringLiteral("...") : QStringLiteral("!"));
}

// Where a failed save of the settings file is told too.
void FrmMain::reportStoreTrouble(const std::string& text)
{
    QString line = fromStd(text);
    line.replace(QStringLiteral("\n\n"), QStringLiteral(" "));
    std::fprintf(stderr, "vadizi: %s\n", qPrintable(line));
}

void FrmMain::setCaption(const std::string& text)
{
    const QString title = fromStd(text);
    if (title == windowTitle())
        return;
    // A minimized window is read by its icon text: the time, as the task bar shows it.
    setWindowIconText(title);
    setWindowTitle(title);
}

// A Wayland client is never told that its window is minimized; it does learn
// whether the window is the active one. There a window in the background
// counts as minimized, so that the task bar shows the time while the user
// looks elsewhere.
bool FrmMain::isMinimized() const
{
    if (QWidget::isMinimized())
        return true;
    return backgroundIsMinimized_ && (minimizeAsked_ || !isActiveWindow());
}

void FrmMain::minimize()
{
    // The logic runs Form_Resize itself, so neither this change nor its echo does.
    resizedAsMinimized_ = true;
    // Until the compositor takes the focus away, the window is still active.
    minimizeAsked_ = backgroundIsMinimized_;
    setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

bool FrmMain::setOuterHeight(int twips)
{
    if (twips == outerHeight_)
        return false;
    outerHeight_ = twips;
    showPanel(outerHeight_ == SetupHeight);
    // Qt restores a minimized window that is resized; the height waits instead.
    if (!QWidget::isMinimized())
        applyGeometry();
    return true;
}

const std::string& FrmMain::labState() const { return labState_; }

// The rules keep and compare the English; the label shows the user's language.
void FrmMain::setLabState(const std::string& text)
{
    if (text == labState_)
        return;
    labState_ = text;
    LabState->setText(fromStd(UserText::usage(text.c_str())));
}

std::string FrmMain::labTime() const { return LabTime->text().toStdString(); }

void FrmMain::setLabTime(const std::string& text)
{
    LabTime->setText(fromStd(text));
    LabTime->adjustSize();
}

void FrmMain::setCmdSetupEnabled(bool enabled)
{
    CmdSetup->setEnabled(enabled);
    // A session took the focus with the button; its end gives it back, so
    // that Space and Alt+U work without a Tab first.
    if (enabled && (!focusWidget() || !focusWidget()->isVisible() || !focusWidget()->isEnabled()))
        CmdSetup->setFocus(Qt::OtherFocusReason);
    if (tray_)
        tray_->setSetupOffered(enabled);
}

std::string FrmMain::fieldText(int index) const { return TxtTTime.at(index)->text().toStdString(); }

void FrmMain::setFieldText(int index, const std::string& text)
{
    const QString value = fromStd(text);
    limits_.at(index)->admit(value);
    TxtTTime.at(index)->setText(value);
}

void FrmMain::focusField(int index) { TxtTTime.at(index)->setFocus(Qt::OtherFocusReason); }

void FrmMain::Timer1_Timer()
{
    const bool wasOnline = meter_.online() != 0;
    meter_.Timer1_Timer();
    if (unloaded_)
        return;
    // A session's seconds begin at its start, a second from now: the ticks
    // follow them, so that the caption turns when a panel's line does.
    if (!wasOnline && meter_.online() != 0) {
        Timer1->start(1000);
        return;
    }
    // The rules say when the timer may stop; the window only follows.
    const UsageMeter::Rest rest = meter_.restAfterTick();
    if (rest.allowed && rest.wakeAfterMs == 0)
        Timer1->stop();
    else if (rest.allowed)
        Timer1->start(int(rest.wakeAfterMs));
    else if (Timer1->interval() != 1000)
        Timer1->start(1000);
}

// A change heard while the timer rests: the tick comes now, and from here on
// once a second again.
void FrmMain::wake()
{
    if (unloaded_ || !meter_.resting())
        return;
    Timer1->start(1000);
    Timer1_Timer();
}

void FrmMain::announce(Spoken, const std::string& text) { announcer_->announce(fromStd(text)); }

void FrmMain::showOutlook(const Outlook& outlook)
{
    // The time changes every second online, the forecast seldom.
    if (outlook.forecast != outlook_.forecast)
        LabTime->setToolTip(fromStd(outlook.forecast));
    outlook_ = outlook;
    if (tray_)
        tray_->show(outlook);
    emit outlookShown(outlook_);
}

void FrmMain::addTrayItem()
{
    if (tray_)
        return;
    std::array<QIcon, 4> icons;
    const char* names[] = {"tray-offline", "tray-online", "tray-lasthour", "tray-exceeded"};
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i] = picture(QString::fromLatin1(names[i]));
    tray_ = new TrayItem(icons, this);
    // A window behind others, or on another workspace (sway minimizes
    // nothing), comes forward; only the one the user has in front goes.
    connect(tray_, &TrayItem::clicked, this, [this] {
        if (isMinimized() || !isActiveWindow())
            restore();
        else
            showMinimized();
    });
    connect(tray_, &TrayItem::openRequested, this, &FrmMain::restore);
    connect(tray_, &TrayItem::setupRequested, this, [this] {
        restore();
        meter_.CmdSetup_Click();
    });
    connect(tray_, &TrayItem::quitRequested, this, &QWidget::close);
    connect(tray_, &TrayItem::historyRequested, this, &FrmMain::historyRequested);
    connect(tray_, &TrayItem::addTimeRequested, this, [this] { AddTimeDialog::ask(this, meter_); });
    connect(tray_, &TrayItem::optionsRequested, this, [this] {
        restore();
        OptionsDialog::ask(this, meter_, optionsNote_);
    });
    tray_->setSetupOffered(CmdSetup->isEnabled());
    tray_->show(outlook_);
}

void FrmMain::restore() { WaylandActivation::bringForward(*this, tray_ ? tray_->takeActivationToken() : QString()); }

void FrmMain::machineWakes()
{
    meter_.machineWakes();
    scheduleNewDay();
}

// The days left in the forecast move on at midnight even while nothing else
// does; a timer late after a suspend is set anew at the wake.
void FrmMain::scheduleNewDay()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0, 1));
    newDay_->start(static_cast<int>(std::clamp<qint64>(now.msecsTo(midnight), 1000, 86'400'000)));
}

void FrmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && backgroundIsMinimized_)
        minimizeAsked_ = false;
    else if (event->type() != QEvent::WindowStateChange)
        return;
    const bool minimized = isMinimized();
    if (minimized == resizedAsMinimized_)
        return; // a change the logic made and handled, or the window manager's echo of one
    resizedAsMinimized_ = minimized;
    if (!QWidget::isMinimized())
        applyGeometry();
    meter_.Form_Resize();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        unloaded_ = true;
        Timer1->stop();
        newDay_->stop();
        meter_.Form_Unload();
    }
    event->accept();
}

void FrmMain::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Releases over a label, a button or a field are theirs, even when Qt
    // hands them on to the window.
    if (childAt(event->position().toPoint()))
        return;
    std::int16_t Button = 0;
    switch (event->button()) {
    case Qt::LeftButton:
        Button = 1;
        break;
    case Qt::RightButton:
        Button = 2;
        break;
    case Qt::MiddleButton:
        Button = 4;
        break;
    default:
        break;
    }
    meter_.Form_MouseUp(Button);
}

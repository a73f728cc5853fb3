#include "platform/ui/QtUI.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "platform/ui/MenuItem.h"
#include "platform/ui/Quitting.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Window.h"
#include "platform/text/StoredText.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QClipboard>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtMultimedia/QSoundEffect>
#include <QtWidgets/QApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtGui/QShortcut>

#include <algorithm>

namespace platform {

namespace {

std::unique_ptr<UIService> &installed()
{
    static std::unique_ptr<UIService> service = std::make_unique<QtUI>();
    return service;
}

QWidget *activeParent() { return QApplication::activeWindow(); }

// A dialog opens on the window it belongs to: the one named, else the active one, else the one
// in front (a sheet just closed may still be the active one, hidden). Without one it would be the
// dialog of the program's hidden leader window, centred on the screen over whatever stands there.
QWidget *dialogOwner(QWidget *parent)
{
    if (parent)
        return parent->window();
    if (QWidget *active = activeParent(); active && active->isVisible())
        return active;
    return Window::FrontWindow();
}

// The dialog on its owner (its Qt parent, which names the owner to the window manager), centred
// on it and within the screen as every other window.
int runFileDialog(QFileDialog &dialog)
{
    ScreenFit::placeWhenShown(dialog, dialog.parentWidget(), ScreenFit::Role::Window);
    return dialog.exec();
}

// A message box is a question on the window it belongs to: the active one, else the one in
// front; asked from a sheet (an export's progress), the sheet's own window, which outlives it.
void placeOnItsWindow(QMessageBox &box)
{
    const QWidget *owner = box.parentWidget() ? box.parentWidget()->window() : Window::FrontWindow();
    if (const QWidget *main = owner ? ScreenFit::ownerOf(*owner) : nullptr;
        main && ScreenFit::roleOf(*owner) == ScreenFit::Role::Sheet)
        owner = main;
    ScreenFit::placeWhenShown(box, owner, ScreenFit::Role::Sheet);
}

// Room a desktop's title bar takes beside the title: its close, minimise and maximise buttons
// and the frame's margins.
constexpr int titleBarButtons = 140;
// The narrowest message box: a box sized to a short text ("Done.") is too narrow for its
// title, which the window manager then cuts down to "…".
constexpr int narrowestBox = 320;

// A message box titled with the program's name (Linux message boxes carry the name of the
// program that shows them), and wide enough for that title beside the title bar's buttons.
// The box sizes itself to its layout, so the width is a spacer across the layout's bottom.
void makeReadable(QMessageBox &box)
{
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    const int titleWidth =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle());
    const int width = std::max(narrowestBox, titleWidth + titleBarButtons);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// A text taller than half the screen (a refusal naming many objects): the box shows its first
// line, cut short, and the whole text in its detail area, opened, which scrolls; the buttons
// stay below both instead of running off the screen under the text.
void fitLongText(QMessageBox &box, const QString &text)
{
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() / 2 : 300;
    const QRect needed = QFontMetrics(box.font()).boundingRect(QRect(0, 0, 480, 1 << 20), Qt::TextWordWrap, text);
    if (needed.height() <= room)
        return;
    const qsizetype lineEnd = text.indexOf(u'\n');
    QString head = lineEnd < 0 ? text : text.left(lineEnd);
    if (head.size() > 240)
        head = head.left(240) + QStringLiteral("\u2026");
    box.setText(head);
    box.setDetailedText(text);
    if (auto *buttons = box.findChild<QDialogButtonBox *>())
        for (QAbstractButton *button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ActionRole)
                button->click(); // "Show Details..."
}

// The message's text can be selected with the mouse and copied, and Ctrl+C copies it whole
// (details too) when nothing of it is selected, as desktop message boxes allow: an error can be
// pasted into a report.
void makeCopyable(QMessageBox &box)
{
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box, [&box] {
        const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (label && label->hasSelectedText()) {
            QGuiApplication::clipboard()->setText(label->selectedText());
            return;
        }
        const QString details = box.detailedText();
        QGuiApplication::clipboard()->setText(details.isEmpty() ? box.text()
                                                                : box.text() + QStringLiteral("\n\n") + details);
    });
}

// What a question answers when nobody is there to answer it: what its Escape gives.
// A message may appear while the user types (a server's reply out of step): the keys typed as it
// appears were meant for the window beneath, so for its first moments they go on to the widget
// that had the focus (an editor keeps what was typed). Later the box takes only the keys that
// answer it: Return, Enter, Escape, a mnemonic (Alt and a letter) and the copy of its text; a
// plain letter never presses one of its buttons.
class TypingShield : public QObject {
public:
    static constexpr qint64 kDeafMs = 300;

    explicit TypingShield(QWidget &box) : box_(box), typedInto_(QApplication::focusWidget())
    {
        shown_.start();
        qApp->installEventFilter(this);
    }
    ~TypingShield() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        auto *widget = qobject_cast<QWidget *>(receiver);
        if (!widget || widget->window() != &box_)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (shown_.elapsed() < kDeafMs) {
            // Only what types text goes on: a Return or a shortcut meant for the window beneath
            // is not run under the box.
            if (type != QEvent::ShortcutOverride && typedInto_ && typedInto_->window() != &box_ &&
                typesText(*keyEvent)) {
                QKeyEvent copy(type, keyEvent->key(), keyEvent->modifiers(), keyEvent->text(), keyEvent->isAutoRepeat(),
                               ushort(keyEvent->count()));
                QCoreApplication::sendEvent(typedInto_.data(), &copy);
            }
            return true;
        }
        return !answersTheBox(*keyEvent);
    }

    static bool typesText(const QKeyEvent &event)
    {
        const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        return (event.modifiers() & commands) == 0 && !event.text().isEmpty() && event.text().at(0).isPrint();
    }

    static bool answersTheBox(const QKeyEvent &event)
    {
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: return true;
        default: break;
        }
        if (event.matches(QKeySequence::Copy))
            return true;
        return event.modifiers().testFlag(Qt::AltModifier);
    }

private:
    QWidget &box_;
    QPointer<QWidget> typedInto_;
    QElapsedTimer shown_;
};

MsgBoxAnswer escapeAnswer(QMessageBox::StandardButtons set)
{
    if (set.testFlag(QMessageBox::Cancel))
        return MsgBoxAnswer::Cancel;
    if (set.testFlag(QMessageBox::No))
        return MsgBoxAnswer::No;
    return MsgBoxAnswer::Ok;
}

} // namespace

UIService &ui() { return *installed(); }

std::unique_ptr<UIService> installUI(std::unique_ptr<UIService> service)
{
    std::swap(installed(), service);
    return service;
}

void QtUI::MsgBox(const QString &message)
{
    if (Quitting::AnswersBoxes())
        return;
    // A name in the message shows its bytes that are no UTF-8 marked.
    const QString text = shownText(message);
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, dialogOwner(nullptr));
    makeReadable(box);
    fitLongText(box, box.text());
    makeCopyable(box);
    placeOnItsWindow(box);
    // Its button takes no focus, so that a Space typed on does not close it unread; Return and
    // Escape still do.
    box.button(QMessageBox::Ok)->setFocusPolicy(Qt::NoFocus);
    const Quitting::BoxShown shown(&box);
    const TypingShield shield(box);
    box.exec();
}

bool QtUI::MsgBoxWithAction(const QString &message, const QString &action)
{
    if (Quitting::AnswersBoxes())
        return false;
    const QString text = shownText(message);
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, dialogOwner(nullptr));
    makeReadable(box);
    fitLongText(box, box.text());
    makeCopyable(box);
    // Added once the long text is fitted: fitting presses the box's own action buttons.
    QPushButton *pressed = box.addButton(action, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    placeOnItsWindow(box);
    box.button(QMessageBox::Ok)->setFocusPolicy(Qt::NoFocus);
    pressed->setFocusPolicy(Qt::NoFocus);
    const Quitting::BoxShown shown(&box);
    const TypingShield shield(box);
    box.exec();
    return box.clickedButton() == pressed;
}

MsgBoxAnswer QtUI::Ask(const QString &text, int buttons)
{
    // The buttons in the order the flags count them (first, second, third).
    QList<QMessageBox::StandardButton> order;
    switch (buttons & 7) {
    case 1: order = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case 3: order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case 4: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case 5: order = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default: order = {QMessageBox::Ok}; break;
    }
    QMessageBox::StandardButtons set;
    for (QMessageBox::StandardButton button : order)
        set |= button;
    if (Quitting::AnswersBoxes())
        return escapeAnswer(set);
    QMessageBox box(QMessageBox::Question, QString(), shownText(text), set, dialogOwner(nullptr));
    makeReadable(box);
    fitLongText(box, box.text());
    makeCopyable(box);
    // A question whose first button destroys data names another as its default: Return
    // presses that one.
    const qsizetype defaultIndex = (buttons >> 8) & 3;
    if (defaultIndex > 0 && defaultIndex < order.size())
        box.setDefaultButton(order[defaultIndex]);
    placeOnItsWindow(box);
    const Quitting::BoxShown shown(&box);
    switch (box.exec()) {
    case QMessageBox::Cancel: return MsgBoxAnswer::Cancel;
    case QMessageBox::Yes: return MsgBoxAnswer::Yes;
    case QMessageBox::No: return MsgBoxAnswer::No;
    case QMessageBox::Retry: return MsgBoxAnswer::Retry;
    default: return MsgBoxAnswer::Ok;
    }
}

void QtUI::Beep() { QApplication::beep(); }

void QtUI::PlaySound(const QString &path)
{
    // One effect object per file, kept for the program's life so that a short sound is not
    // cut off by its owner going away.
    static std::map<QString, QSoundEffect *> effects;
    auto &effect = effects[path];
    if (!effect) {
        effect = new QSoundEffect(qApp);
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
}

QString QtUI::GetOpenFile(QWidget *parent, const QString &title, const QString &initialDir, const QStringList &filters)
{
    // A folder named with its closing separator: every dialog (the desktop's own too) opens it
    // and proposes no file name, never the folder's own name as a file to open. A folder not
    // made yet (a fresh profile's Desktop) gives way to the nearest one that is.
    QString folder = initialDir;
    while (!folder.isEmpty() && !QFileInfo::exists(folder) && QFileInfo(folder).dir().path() != folder)
        folder = QFileInfo(folder).dir().path();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && QFileInfo(folder).isDir())
        folder += QLatin1Char('/');
    QFileDialog dialog(dialogOwner(parent), title, folder, filters.join(QStringLiteral(";;")));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// Qt's own dialog reads a name typed with double quotes as a list of quoted names and hands back
// only the quoted part (`it's a "dump".sql` becomes "dump"): the name is the one typed.
QString QtUI::GetSaveFile(QWidget *parent, const QString &title, const QString &suggestedPath,
                          const QStringList &filters)
{
    QFileDialog dialog(dialogOwner(parent), title, suggestedPath, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (runFileDialog(dialog) != QDialog::Accepted)
        return QString();
    const QString chosen = dialog.selectedFiles().value(0);
    const auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name || !name->text().contains(QLatin1Char('"')))
        return chosen;
    const QString typed = name->text();
    return QFileInfo(typed).isAbsolute() ? typed : dialog.directory().filePath(typed);
}

QString QtUI::GetFolder(QWidget *parent, const QString &title, const QString &initialDir)
{
    QFileDialog dialog(dialogOwner(parent), title, initialDir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtUI::ClipboardText() { return QGuiApplication::clipboard()->text(); }

void QtUI::SetClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

int QtUI::ShowModal(QDialog *dialog)
{
    if (Quitting::AnswersBoxes()) {
        // Closed as its close box closes it, which dialogs answer as Cancel.
        dialog->close();
        return dialog->result();
    }
    const Quitting::BoxShown shown(dialog);
    return dialog->exec();
}

MenuItem *QtUI::PopUpMenu(MenuItem &menu, const QPoint &globalPos) { return menu.PopUp(globalPos); }

} // namespace platform

/*
 * Adds a third button to GeneralApproval's form and turns the globals the sheet leaves behind into
 * one of three answers. The constructor sets the captions before it places the buttons, because
 * the widths are measured from them. A caller must read `answered` once the sheet has closed and
 * before it clears Module1::modalresponse, as the answer is kept only in those globals.
 */
#include "structure/ChoiceSheet.h"

#include "core/Module1.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"

#include <QtGui/QFontMetrics>

#include <algorithm>

namespace {
const GeneralApproval::FormLayout choiceLayout = {
    {"Approval Request", 460, 140, false, true, true},
    {18, 14, 424, 78, 1},  // StaticText1
    {244, 104, 89, 20, 5}, // PushButton2, cancelling
    {353, 104, 89, 20, 6}, // PushButton1, confirming
    "",
};
constexpr int kMargin = 18;
constexpr int kGap = 12;
constexpr int kNarrowest = 89;
} // namespace

ChoiceSheet::ChoiceSheet(const QString &first, const QString &second) : GeneralApproval(choiceLayout)
{
    PushButton1().setCaption(first);
    // Left and width are provisional: placeButtons sets them again and keeps only the top and
    // height.
    auto &alternative = newButton(QStringLiteral("PushButton3"), {kMargin, 104, kNarrowest, 20, 4}, second);
    alternative.setLocks(false, false, true, true);
    alternative.Action = [this](platform::PushButton &) {
        DialogAnswer answer;
        answer.modalresponse = true;
        answer.writesText = true;
        answer.dialoguetext = QStringLiteral("second");
        answerAndClose(answer);
    };
    applyTabOrder();
    placeButtons();
    Open();
}

platform::PushButton &ChoiceSheet::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}

ChoiceSheet::Choice ChoiceSheet::answered()
{
    // Tested first, so that a "second" left in dialoguetext cannot turn a cancel into a choice.
    if (!Module1::modalresponse)
        return Choice::Cancel;
    return Module1::dialoguetext == QLatin1String("second") ? Choice::Second : Choice::First;
}

// Right to left: the confirming button, Cancel, the second choice, each as wide as its caption.
void ChoiceSheet::placeButtons()
{
    const QFontMetrics metrics(font());
    const auto widthFor = [&](platform::PushButton &button) {
        return std::max(kNarrowest, metrics.horizontalAdvance(button.Caption()) + 2 * kGap);
    };
    const int widths = widthFor(PushButton1()) + widthFor(PushButton2()) + widthFor(PushButton3());
    // Three buttons of 89 need 267 + 24 + 36 = 327, so a sheet of 460 stays as it is; it grows
    // once the button widths add up to more than 400.
    const int sheetWidth = std::max(Width(), widths + 2 * kGap + 2 * kMargin);
    if (sheetWidth > Width()) {
        setContentSize(sheetWidth, Height());
        StaticText1().setWidth(sheetWidth - 2 * kMargin);
    }
    int right = sheetWidth - kMargin;
    for (platform::PushButton *button : {&PushButton1(), &PushButton2(), &PushButton3()}) {
        const int width = widthFor(*button);
        button->setBounds(right - width, button->Top(), width, button->Height());
        right -= width + kGap;
    }
}

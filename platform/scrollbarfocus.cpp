#include "platform/scrollbarfocus.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <optional>

namespace scrollbarfocus {
namespace {

// Watches a box's two scroll bars; while the pointer is over one, the box's focus policy lacks click focus.
class Keeper : public QObject {
public:
    static constexpr const char* name = "scrollbarfocus";

    explicit Keeper(QAbstractScrollArea* box)
        : QObject(box), box_(box), vertical_(box->verticalScrollBar()), horizontal_(box->horizontalScrollBar())
    {
        setObjectName(QLatin1String(name));
        vertical_->installEventFilter(this);
        horizontal_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The bars still send events (a Hide) while the box is being destroyed, when it is a plain widget
        // already: only the pointers kept at the start are compared, and only QWidget is asked of the box.
        if (watched == vertical_ || watched == horizontal_) {
            if (e->type() == QEvent::Enter)
                over(true);
            else if (e->type() == QEvent::Leave || e->type() == QEvent::Hide)
                over(false);
        }
        return false;
    }

private:
    void over(bool on)
    {
        if (on && !policy_ && (box_->focusPolicy() & Qt::ClickFocus)) {
            policy_ = box_->focusPolicy();
            box_->setFocusPolicy(Qt::FocusPolicy(box_->focusPolicy() & ~Qt::ClickFocus));
        } else if (!on && policy_) {
            box_->setFocusPolicy(*policy_);
            policy_.reset();
        }
    }

    QWidget* box_;
    QObject* vertical_;
    QObject* horizontal_;
    // The box's own policy while the pointer is over a scroll bar.
    std::optional<Qt::FocusPolicy> policy_;
};

} // namespace

void keep(QAbstractScrollArea* box)
{
    if (box && !box->findChild<QObject*>(QLatin1String(Keeper::name), Qt::FindDirectChildrenOnly))
        new Keeper(box);
}

} // namespace scrollbarfocus

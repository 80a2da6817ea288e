// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonAccessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvane {
namespace {

// The item's Accessible attached object, made when QML first set one of its
// properties or when accessibility came on.
QObject* accessibleAttached(const QObject* item)
{
    // The attached type is private to Qt Quick, so it is recognised by its meta-object's class
    // name. Only direct children are searched.
    for (QObject* child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

// Without an attached object the result is an invalid QVariant, which converts to an empty string
// or false and makes toInt() report failure, so callers need no null check of their own.
QVariant attachedProperty(const QObject* item, const char* name)
{
    const QObject* attached = accessibleAttached(item);
    return attached ? attached->property(name) : QVariant();
}

// The opacity the button is drawn with: its own times every ancestor's. A
// button inside a part still faded out is not shown, whatever its own.
qreal drawnOpacity(const QQuickItem* item)
{
    qreal opacity = 1;
    // Stops early once the product reaches zero. An item at 0.5 inside a parent at 0.01 is drawn
    // at 0.005, which state() counts as invisible.
    for (; item && opacity > 0; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Answers from the live item on each call and caches nothing, so the enabled change announced by
// the constructor's connection needs no bookkeeping here.
class ButtonInterface : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit ButtonInterface(QQuickItem* item)
        : QAccessibleObject(item)
    {
        // Screen readers hear when the button comes to be or stops being disabled.
        QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
            // The bits of a state change event name the states that changed, not their new values,
            // so disabled is set both when the button is disabled and when it is enabled again.
            // The reader then asks state() for the value.
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(item, changed);
            QAccessible::updateAccessibility(&event);
        });
    }

    // The cast relies on the constructor accepting nothing but a QQuickItem.
    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

    QWindow* window() const override { return item()->window(); }

    // As Qt Quick finds it: the nearest accessible ancestor, or the window.
    QAccessibleInterface* parent() const override
    {
        QQuickWindow* itemWindow = item()->window();
        const QQuickItem* content = itemWindow ? itemWindow->contentItem() : nullptr;
        for (QQuickItem* up = item()->parentItem(); up; up = up->parentItem()) {
            // The window's own interface stands for its content item, so the walk ends here with
            // the window. Without a window, content is null and the walk can only end at an
            // accessible ancestor or at null.
            if (up == content)
                return QAccessible::queryAccessibleInterface(itemWindow);
            if (accessibleAttached(up))
                return QAccessible::queryAccessibleInterface(up);
        }
        return nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: {
            const QString name = attachedProperty(item(), "name").toString();
            // An explicit Accessible name wins; otherwise the button's label is read out.
            return name.isEmpty() ? item()->property("text").toString() : name;
        }
        case QAccessible::Description:
            return attachedProperty(item(), "description").toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override
    {
        bool known = false;
        const int role = attachedProperty(item(), "role").toInt(&known);
        // A missing attached object fails the conversion, and NoRole counts as unset; both fall
        // back to a plain button.
        return known && role != QAccessible::NoRole ? QAccessible::Role(role) : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QQuickItem* button = item();
        const QQuickWindow* shownIn = button->window();
        const QRect frame = rect();
        // rect() is empty without a window or with a zero size, so such a button is reported
        // invisible too.
        state.invisible = !shownIn || !shownIn->isVisible() || !button->isVisible()
            || drawnOpacity(button) < 0.01 || frame.isEmpty();
        state.offscreen = shownIn && !QRect(shownIn->mapToGlobal(QPoint(0, 0)), shownIn->size()).intersects(frame);
        state.disabled = !button->isEnabled();
        state.focusable = true;
        state.focused = button->hasActiveFocus();
        // These are read by name through the meta-object; a button lacking one of them gives an
        // invalid value, hence false.
        state.pressed = button->property("pressed").toBool();
        state.checkable = button->property("checkable").toBool();
        state.checked = button->property("checked").toBool();
        state.defaultButton = attachedProperty(button, "defaultButton").toBool();
        return state;
    }

    QRect rect() const override
    {
        const QQuickItem* button = item();
        const QQuickWindow* shownIn = button->window();
        if (!shownIn)
            return {};
        // Mapping the whole rectangle takes in any scale or rotation of the ancestors and gives
        // the bounding box in the scene, which is then moved to screen coordinates.
        const QRectF scene = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        return QRect(shownIn->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The action interface is the second base class, so the static_cast is needed to adjust
        // the pointer before it becomes void*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && item()->isEnabled())
            QMetaObject::invokeMethod(item(), "click");
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* buttonFactory(const QString&, QObject* object)
{
    // Null tells Qt that this factory does not handle the object, so the search goes on and other
    // items keep their usual interface.
    auto* item = qobject_cast<QQuickItem*>(object);
    return item && object->inherits("QQuickAbstractButton") ? new ButtonInterface(item) : nullptr;
}

} // namespace

void ButtonAccessibility::install()
{
    QAccessible::installFactory(buttonFactory);
}

} // namespace quorvane

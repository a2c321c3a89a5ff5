#pragma once
// An icon list of presets from which the user picks or drags a preset picture. Every item
// carries a preset's picture, kind, name, picture path, variant and two colours in its data
// roles; a drag carries them as an "image/bv-preset" payload.

#include "controls/dragpayload.h"
#include "profiles/profilepreset.h"

#include <QListWidget>

class CPresetsList : public QListWidget
{
    Q_OBJECT
public:
    enum Role {
        PictureRole = Qt::UserRole,
        KindRole,
        NameRole,
        IconRole,
        VariantRole,
        ColorRole,
        Color2Role,
    };

    CPresetsList(int iconSize, QWidget* parent = nullptr);

    // iconFile is relative to the program's data folder, as profiles store it.
    void AddPreset(int kind, const QString& name, const QString& iconFile, int parameter);
    // A gobo picture: kind 7, path from "System/" on.
    void AddImage(
        const QIcon& icon, const QPixmap& picture, const QString& name, const QString& path);
    // The current item's preset; false without a current item.
    bool CurrentPixmap(BVDrag::CPresetPayload& payload) const;
    void SetIconSize(int size);
    int IconSize() const { return iconSize().width(); }

    static BVDrag::CPresetPayload ItemPayload(const QListWidgetItem& item);
    // The picture a drag of this item shows and where the cursor holds it.
    virtual QPixmap DragPicture(const QPixmap& picture, QPoint& hotSpot) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    // Starts the drag of the current item; clearSelection empties the selection first.
    void RunDrag(bool clearSelection);
    QListWidgetItem* AddItem(const QPixmap& picture, int kind, const QString& name,
        const QString& icon, int variant, QRgb color, QRgb color2);
};

// The picture of a preset from its path relative to the data folder; empty when unreadable.
QPixmap PresetPicture(const QString& iconFile);

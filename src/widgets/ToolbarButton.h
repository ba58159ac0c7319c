#pragma once

#include <QObject>
#include <QString>

class Toolbar;

// The button styles of the toolbar.
namespace ToolbarButtonStyle {
enum : int {
    Default = 0,      // a push button
    Check = 1,        // stays pressed in while Value is true; a click flips it
    Separator = 3,    // a narrow etched gap
    Placeholder = 4,  // an empty gap the width of a button
};
}

// One button of a Toolbar, numbered from 1 in the order added. Every change redraws the toolbar.
class ToolbarButton : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Key READ Key WRITE setKey)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(int Image READ Image WRITE setImage)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(bool Value READ Value WRITE setValue)

public:
    ToolbarButton(Toolbar* toolbar, int index);

    int Index() const { return index_; }
    const QString& Key() const { return key_; }
    void setKey(const QString& key);
    // Text under the image when the toolbar shows captions.
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    const QString& ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text);
    // Image number in the toolbar's image list (from 1); 0 shows none.
    int Image() const { return image_; }
    void setImage(int image);
    // A ToolbarButtonStyle; other values are error 380.
    int Style() const { return style_; }
    void setStyle(int style);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    bool Value() const { return value_; }
    void setValue(bool value);

    // A button that can be clicked: a push or check button, visible and enabled.
    bool clickable() const;

private:
    void changed(bool layout);

    Toolbar* toolbar_;
    int index_;
    QString key_;
    QString caption_;
    QString toolTip_;
    int image_ = 0;
    int style_ = ToolbarButtonStyle::Default;
    bool enabled_ = true;
    bool visible_ = true;
    bool value_ = false;
};

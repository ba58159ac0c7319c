#pragma once

#include "ThreeDControl.h"

// A ribbon button: a small button that stays pressed in (Value true) until clicked again. With
// AutoRelease it springs back after every click and works as a row of quick buttons. A click raises
// Click with the new value; setting Value in code raises nothing. The picture shows with the caption
// under it (or alone); PictureDown, when set, replaces it while the ribbon is pressed in.
class SSRibbon : public ThreeDControl {
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(bool AutoRelease READ AutoRelease WRITE setAutoRelease)
    Q_PROPERTY(QImage PictureDown READ PictureDown WRITE setPictureDown)

public:
    explicit SSRibbon(QWidget* parent = nullptr);
    SSRibbon(const QString& caption, QWidget* parent);

    bool Value() const { return value_; }
    void setValue(bool value);
    bool AutoRelease() const { return autoRelease_; }
    void setAutoRelease(bool on);
    const QImage& PictureDown() const { return pictureDown_; }
    void setPictureDown(const QImage& picture);

public slots:
    // Acts as the user's click.
    void click();

signals:
    void Click(bool Value);

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    void addAssistiveState(QAccessible::State& state) const override;
    QString assistiveAction() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool value_ = false;
    bool autoRelease_ = false;
    bool pressed_ = false;
    QImage pictureDown_;
};

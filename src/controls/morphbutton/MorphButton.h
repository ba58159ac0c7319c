#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "RasterPainter.h"

class PropertyBag;
class Timer;

// The program's own push button: it paints every pixel itself in one of fourteen looks (ButtonType 1 to 14),
// cuts its window to the look's shape so the window behind shows through the corners, follows the pointer
// to show a hover look, and can act as a two-state button. Its windows see the members, events and design
// settings below; the drawing lives in MorphButtonDrawing.cpp and the looks in MorphButtonLooks.cpp.
//
// Contract for the windows:
// - Every change of state ends in one paint of the whole surface into a back buffer that the widget only
//   copies to the screen; a paint that would show nothing new (same state, same caption) is skipped.
// - Click comes after MouseUp, for the left button, the access key and the space bar only; the second
//   press of a double click reports MouseDown/MouseUp but no second Click.
// - MouseOver and MouseOut come in pairs: a timer watches the pointer while the button is hovered, so the
//   hover ends even when no move reaches the button (a window on top, the button disabled).
// - DisableRefresh stops all painting until Refresh, so several settings can change with one paint.
class MorphButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(unsigned BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(unsigned BackOver READ BackOver WRITE setBackOver)
    Q_PROPERTY(unsigned ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(unsigned ForeOver READ ForeOver WRITE setForeOver)
    Q_PROPERTY(unsigned MaskColor READ MaskColor WRITE setMaskColor)
    Q_PROPERTY(int ButtonType READ ButtonType WRITE setButtonType)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline)
    Q_PROPERTY(int FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE setColorScheme)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QImage MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE setHandPointer)
    Q_PROPERTY(bool SoftBevel READ SoftBevel WRITE setSoftBevel)
    Q_PROPERTY(QImage PictureNormal READ PictureNormal WRITE setPictureNormal)
    Q_PROPERTY(QImage PictureOver READ PictureOver WRITE setPictureOver)
    Q_PROPERTY(int PicturePosition READ PicturePosition WRITE setPicturePosition)
    Q_PROPERTY(bool UseMaskColor READ UseMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(bool UseGreyscale READ UseGreyscale WRITE setUseGreyscale)
    Q_PROPERTY(int SpecialEffect READ SpecialEffect WRITE setSpecialEffect)
    Q_PROPERTY(bool CheckBoxBehaviour READ CheckBoxBehaviour WRITE setCheckBoxBehaviour)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QString Version READ Version)

public:
    struct InterfaceMember {
        const char* name;
        const char* kind;
        std::uint32_t dispid;
    };
    // The published members in their fixed order; late-bound callers reach them by these numbers.
    static const QList<InterfaceMember>& InterfaceMembers();
    static const QList<const char*>& EventNames();
    // The design-setting keys, in the order they are read and written.
    static const QStringList& BagKeys();

    // Paint states.
    static constexpr int kNormal = 0;
    static constexpr int kPressed = 2;

    // The colours a paint works with, worked out from the colour scheme (&HBBGGRR values).
    struct DrawingColours {
        std::uint32_t FaceColor = 0;
        std::uint32_t LightColor = 0;
        std::uint32_t HighlightColor = 0;
        std::uint32_t ShadowColor = 0;
        std::uint32_t DarkShadowColor = 0;
        std::uint32_t TextColor = 0;
        std::uint32_t TextOverColor = 0;
        std::uint32_t SelectColor = 0;
        std::uint32_t SelectLightColor = 0;
        std::uint32_t MaskDrawColor = 0;
        std::uint32_t TintColor = 0;
    };

    explicit MorphButton(QWidget* parent = nullptr);
    ~MorphButton() override;

    // ---- properties (colours are &HBBGGRR values; a value with the top bit set is a system colour) ----
    unsigned BackColor() const { return m_BackColor; }
    void setBackColor(unsigned theCol);
    unsigned BackOver() const { return m_BackOver; }
    void setBackOver(unsigned theCol);
    unsigned ForeColor() const { return m_ForeColor; }
    void setForeColor(unsigned theCol);
    unsigned ForeOver() const { return m_ForeOver; }
    void setForeOver(unsigned theCol);
    unsigned MaskColor() const { return m_MaskColor; }
    void setMaskColor(unsigned theCol);
    // 1 to 14; any other value shows the face colour and the picture only.
    int ButtonType() const { return m_ButtonType; }
    void setButtonType(int newValue);
    // "&" marks the access key, "&&" shows one ampersand.
    QString Caption() const { return m_Caption; }
    void setCaption(const QString& newValue);
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool newValue);
    QFont Font() const { return font(); }
    void setFont(const QFont& newFont);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool newValue);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool newValue);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool newValue);
    // Points, read rounded half to even.
    int FontSize() const;
    void setFontSize(int newValue);
    QString FontName() const { return font().family(); }
    void setFontName(const QString& newValue);
    // 1 system colours, 2 the button's own colours, 3 a fixed grey palette, 4 the window's colours; any
    // other value is taken as 1.
    int ColorScheme() const { return m_ColorScheme; }
    void setColorScheme(int newValue);
    bool ShowFocusRect() const { return m_ShowFocusRect; }
    void setShowFocusRect(bool newValue);
    int MousePointer() const { return m_MousePointer; }
    void setMousePointer(int newPointer);
    QImage MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QImage& newIcon);
    // The hand pointer (MousePointer 99 with the hand as its icon) or, when cleared, the arrow.
    bool HandPointer() const { return m_HandPointer; }
    void setHandPointer(bool newVal);
    // The native window the button is shown in.
    WId hwnd() const { return effectiveWinId(); }
    // Halves every colour shift: softer bevels and gradients.
    bool SoftBevel() const { return m_SoftBevel; }
    void setSoftBevel(bool newValue);
    // A picture without an alpha channel is a bitmap (its MaskColor pixels are transparent); one with an
    // alpha channel is an icon, laid over the mask colour first.
    QImage PictureNormal() const { return m_PictureNormal; }
    void setPictureNormal(const QImage& newPic);
    QImage PictureOver() const { return m_PictureOver; }
    void setPictureOver(const QImage& newPic);
    // 0 picture left of the caption, 1 right, 2 above, 3 below, 4 behind.
    int PicturePosition() const { return m_PicturePosition; }
    void setPicturePosition(int newPicPos);
    bool UseMaskColor() const { return m_UseMaskColor; }
    void setUseMaskColor(bool newValue);
    bool UseGreyscale() const { return m_UseGreyscale; }
    void setUseGreyscale(bool newValue);
    // 0 none; 1 raised, 2 sunken, 3 shadow copies under caption and picture.
    int SpecialEffect() const { return m_SpecialEffect; }
    void setSpecialEffect(int newValue);
    bool CheckBoxBehaviour() const { return m_CheckBoxBehaviour; }
    void setCheckBoxBehaviour(bool newValue);
    // In check-box mode the button shows pressed while Value is True.
    bool Value() const { return m_Value; }
    void setValue(bool newValue);
    QString Version() const;

    void DisableRefresh();
    void Refresh();

    // ---- design settings ----
    // A new instance placed in a window: the window's font and the display name it gives as caption.
    void InitProperties(const QString& displayName = QString());
    void ReadProperties(const PropertyBag& bag);
    // Every key is written, whether or not it holds its default.
    void WriteProperties(PropertyBag& bag) const;

    // ---- what the window hosting the button tells it ----
    // False while the window is being designed: colour and font choices then carry over to their hover
    // twins and look 5 turns the font bold.
    bool AmbientUserMode() const { return m_UserMode; }
    void setAmbientUserMode(bool userMode);
    // The window shows this button as its default button.
    bool AmbientDisplayAsDefault() const { return m_DisplayAsDefault; }
    void setAmbientDisplayAsDefault(bool isDefault);

    // ---- what the drawing works with ----
    const QImage& surface() const { return m_Surface; }
    const DrawingColours& colours() const { return m_Colours; }
    std::uint32_t ShiftColor(std::uint32_t colour, int delta, bool scaleBlue = false) const;
    static std::uint32_t BlendColor(std::uint32_t colour, int alpha);
    PixelRect CaptionRect() const { return m_CaptionRect; }
    PixelRect CaptionRectDown() const { return m_CaptionRectDown; }
    // left, top, width, height.
    QRect PictureRect() const { return m_PictureRect; }
    PixelRect FocusRect() const { return m_FocusRect; }
    // The window shape of the current look.
    QRegion ButtonRegion() const { return m_ButtonRegion; }
    // The key that clicks the button with Alt, lower case; empty when the caption gives none.
    QString AccessKey() const { return m_AccessKey; }
    bool IsOver() const { return m_IsOver; }
    int LastState() const { return m_LastState; }
    // How many paints of the surface have run (skipped ones not counted).
    int paintCount() const { return m_PaintCount; }

signals:
    void Click();
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int& Shift);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseOver();
    void MouseOut();
    // A property changed that the window keeps with its design settings; the name is its key.
    void PropertyChanged(const QString& PropertyName);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class MorphButtonAccessible;
    // An assistive tool's Press: a click as the access key gives it.
    void PressFromAssistiveTool();

    // ---- input and life cycle: MorphButton.cpp ----
    void UserControl_Resize();
    void UserControl_MouseDown(int Button, int Shift, float X, float Y);
    void UserControl_Click();
    void UserControl_DblClick();
    void UserControl_AccessKeyPress();
    void UserControl_AmbientChanged();
    void OverTimer_Timer();
    void SetAccessKeys();
    void applyMousePointer();
    void notify(const char* key) { emit PropertyChanged(QString::fromLatin1(key)); }
    bool designTime() const { return !m_UserMode; }

    // ---- drawing: MorphButtonDrawing.cpp ----
    void Redraw(int state, bool force);
    void SetColors();
    std::uint32_t TranslateColor(std::uint32_t colour) const;
    void CalcTextRects();
    void CalcPictureSize();
    void CalcPicturePos();
    void DrawRectangle(int x, int y, int width, int height, std::uint32_t colour, bool frameOnly);
    void DrawEllipse(int x, int y, int width, int height, std::uint32_t border, std::uint32_t fill);
    void DrawLine(int x1, int y1, int x2, int y2, std::uint32_t colour);
    void DrawPixel(int x, int y, std::uint32_t colour);
    void DrawFrame(std::uint32_t c1, std::uint32_t c2, std::uint32_t c3, std::uint32_t c4, int offset,
                   bool flat);
    void DrawFocus();
    void DrawCaption(int mode);
    void DrawCaptionText(const PixelRect& rect, std::uint32_t colour);
    void DrawCaptionEffect(const PixelRect& rect);
    void DrawPicture(int mode);
    void DrawPictureEffect(int offset, const QImage& picture);
    void TransBlt(int x, int y, int width, int height, const QImage& picture, std::int64_t mask,
                  std::int64_t brush, bool darkOnly, bool greyscale, bool blend);
    QRegion MakeRegion() const;
    void GrabBackground();
    bool IsMouseOver() const;

    // ---- the fourteen looks: MorphButtonLooks.cpp ----
    void DrawNormalLook();
    void DrawPressedLook();
    void DrawDisabledLook();
    void Corners(std::uint32_t colour);
    void DrawGradient(std::uint32_t base, int strength, bool scaleBlue, bool darkestAtTop);

    // Stored properties.
    int m_ButtonType = 2;
    int m_ColorScheme = 1;
    int m_PicturePosition = 0;
    int m_SpecialEffect = 0;
    unsigned m_BackColor = 0;
    unsigned m_BackOver = 0;
    unsigned m_ForeColor = 0;
    unsigned m_ForeOver = 0;
    unsigned m_MaskColor = 0xC0C0C0u;
    bool m_UseMaskColor = true;
    bool m_UseGreyscale = false;
    bool m_HandPointer = false;
    bool m_Enabled = true;
    bool m_SoftBevel = false;
    bool m_ShowFocusRect = true;
    bool m_CheckBoxBehaviour = false;
    bool m_Value = false;
    QImage m_PictureNormal;
    QImage m_PictureOver;
    QString m_Caption;
    int m_MousePointer = 0;
    QImage m_MouseIcon;

    // Run-time state.
    int LastButton = 0;
    int LastKeyCode = 0;
    bool m_HasFocus = false;
    bool m_IsOver = false;
    int m_LastState = kNormal;
    QString LastCaption;
    bool DrawAllowed = true;
    bool Grabbing = false;
    int ClientWidth = 0;
    int ClientHeight = 0;
    PixelRect m_FocusRect;
    QRegion m_ButtonRegion;
    QImage m_Background;  // what lies under the button, for the transparent look
    Timer* OverTimer = nullptr;
    QString m_AccessKey;
    int m_AccessKeyId = 0;
    bool m_UserMode = true;
    bool m_DisplayAsDefault = false;
    // A release ends a click only when the press began here and was not the second of a double click.
    bool m_ClickArmed = false;

    // Drawing state.
    QImage m_Surface;
    RasterPainter* m_Painter = nullptr;  // set while a paint runs
    DrawingColours m_Colours;
    PixelRect m_CaptionRect;
    PixelRect m_CaptionRectDown;
    int CaptionWidth = 0;
    int CaptionHeight = 0;
    QRect m_PictureRect;
    int CaptionMode = 0;
    int m_PaintCount = 0;
};

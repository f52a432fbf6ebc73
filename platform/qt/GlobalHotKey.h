#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

// A system-wide hot key grabbed on the X11 root window, so it reaches us from any application.
// Registration fails when another client (a second Tockwell, say) already holds the key.
class GlobalHotKey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    enum class Result { Registered, HeldByAnotherClient, NoX11 };

    GlobalHotKey();
    ~GlobalHotKey() override;
    GlobalHotKey(const GlobalHotKey&) = delete;
    GlobalHotKey& operator=(const GlobalHotKey&) = delete;

    // Grabs Ctrl+Shift+Alt+H.
    Result Register();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void Activated();

private:
    void Ungrab();

    std::uint8_t m_keycode = 0;
    bool m_grabbed = false;
};

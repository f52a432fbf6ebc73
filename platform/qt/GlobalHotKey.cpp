/*
 * Grabs Ctrl+Shift+Alt+H on the X11 root window, so that the key arrives whichever window has the
 * focus. Register finds the keycode, takes one grab per lock-key state and then installs the
 * object as a native event filter, which turns matching key presses into Activated. Ungrab relies
 * on the keycode stored by Register and undoes the grabs, both after a partial failure and on
 * destruction.
 */
#include "platform/qt/GlobalHotKey.h"

#include <xcb/xcb.h>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint32_t kKeysymLowerH = 0x68;
constexpr std::uint32_t kKeysymUpperH = 0x48;
constexpr std::uint16_t kModifiers =
    XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1;  // Ctrl+Shift+Alt
// Lock keys that must not stop the hot key: CapsLock and (usually) NumLock.
constexpr std::uint16_t kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                        XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

xcb_connection_t* Connection() {
    // Null without an application object or when Qt runs on another platform plugin, such as
    // Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : 0;
}

std::uint8_t KeycodeOfH(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const std::uint8_t first = setup->min_keycode;
    // X keycodes start at 8 or higher, so the count fits in a byte: 8 to 255 gives 248.
    const std::uint8_t count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeDeleter> mapping(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, first, count), nullptr));
    if (!mapping) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int i = 0; i < perKeycode; ++i) {
            // The table holds perKeycode entries for each key in turn. With first 8 and 7 entries
            // per key, code 35 starts at entry 245 and stands for keycode 43.
            const xcb_keysym_t sym = keysyms[code * perKeycode + i];
            if (sym == kKeysymLowerH || sym == kKeysymUpperH) return first + code;
        }
    }
    return 0;
}

}  // namespace

GlobalHotKey::GlobalHotKey() = default;

GlobalHotKey::~GlobalHotKey() {
    Ungrab();
}

GlobalHotKey::Result GlobalHotKey::Register() {
    xcb_connection_t* connection = Connection();
    if (!connection) return Result::NoX11;
    m_keycode = KeycodeOfH(connection);
    const xcb_window_t root = RootWindow(connection);
    if (m_keycode == 0 || root == 0) return Result::HeldByAnotherClient;
    // A grab matches the exact modifier state, so with CapsLock on, the plain combination alone
    // would not fire.
    for (std::uint16_t lock : kLockMasks) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection, 1, root, kModifiers | lock, m_keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's answer, so a refusal is known before the next grab is tried.
        std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(
            xcb_request_check(connection, cookie));
        if (error) {
            // BadAccess means another client holds the key; any other error is as fatal here.
            Ungrab();
            return Result::HeldByAnotherClient;
        }
        // Set from the first success on, so that a later refusal makes Ungrab release the earlier
        // grabs.
        m_grabbed = true;
    }
    qGuiApp->installNativeEventFilter(this);
    return Result::Registered;
}

void GlobalHotKey::Ungrab() {
    if (!m_grabbed) return;
    m_grabbed = false;
    // The application may already be gone here; the server drops a client's grabs when its
    // connection closes.
    if (xcb_connection_t* connection = Connection()) {
        const xcb_window_t root = RootWindow(connection);
        for (std::uint16_t lock : kLockMasks) {
            xcb_ungrab_key(connection, m_keycode, root, kModifiers | lock);
        }
        // xcb only buffers the ungrab requests; this sends them.
        xcb_flush(connection);
    }
}

bool GlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is not part of the type.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    const std::uint16_t relevant = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1;
    // Lock bits are masked out first: with CapsLock on, state 0x0F becomes 0x0D, which equals
    // kModifiers.
    if (press->detail != m_keycode || (press->state & relevant) != kModifiers) return false;
    emit Activated();
    return true;
}

/* Asks a window's program for a _NET_WM_PING answer, as a window manager does
 * to tell a program that hangs, and prints how long the answer took in ms
 * (or "none" after the timeout). Qt answers on its GUI thread, so this is the
 * time the window takes to answer anything.
 * Usage: window_ping WINDOW_ID [TIMEOUT_MS] */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const Window w = (Window)strtoul(argv[1], NULL, 0);
    const double timeout = argc > 2 ? atof(argv[2]) : 30000;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    const Window root = DefaultRootWindow(d);
    // Qt sends its answer to the root window for structure notification.
    XSelectInput(d, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    static unsigned long stamp = 1000;
    stamp = (unsigned long)nowMs();
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)ping;
    e.xclient.data.l[1] = (long)stamp;
    e.xclient.data.l[2] = (long)w;
    const double start = nowMs();
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    for (;;) {
        while (XPending(d)) {
            XEvent r;
            XNextEvent(d, &r);
            if (r.type == ClientMessage && (Atom)r.xclient.data.l[0] == ping &&
                (unsigned long)r.xclient.data.l[1] == stamp) {
                printf("%.0f\n", nowMs() - start);
                return 0;
            }
        }
        const double left = timeout - (nowMs() - start);
        if (left <= 0) break;
        poll(&p, 1, (int)left);
    }
    printf("none\n");
    return 3;
}

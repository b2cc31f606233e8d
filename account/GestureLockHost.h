#pragma once
// What the gesture-lock screens ask of the application shell: to present the lock screen
// over everything, and to build the custom tab bar (with the stacks it waited for) once the
// start-up lock is passed or signed out of.
//
// The application delegate implements this interface; the screens reach it through the
// application object's delegate, so that a lock screen shown without the shell (a test
// that presents it on its own) finds no host and does nothing more.
class GestureLockHost {
public:
    virtual ~GestureLockHost() = default;
    // Presents the gesture-lock screen: 0 check, 1 create, 2 modify, 3 clear.
    virtual void showSudokuLockViewController(int lockViewType) = 0;
    // Builds the custom tab bar (again), first the stacks behind it when the start-up lock
    // held them back.
    virtual void createCustomTabBar() = 0;

    // The application delegate when it implements this interface, else null.
    static GestureLockHost* current();
};

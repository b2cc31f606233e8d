/*
 * Finds the lock screens' host by a runtime cast of the application delegate.
 */
#include "account/GestureLockHost.h"

#include "platform/ui/Application.h"

GestureLockHost* GestureLockHost::current() {
    return dynamic_cast<GestureLockHost*>(pf::Application::shared().delegate());
}

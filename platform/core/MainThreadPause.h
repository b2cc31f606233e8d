#pragma once
// A blocking pause of the main thread, as a phone's sleep of the user-interface thread:
// nothing queued runs meanwhile. On the real clock the thread sleeps; on a test's virtual
// clock time moves on by the pause without running what falls due (it runs at the next
// drain or advance), so names made from the clock one after another differ as on a phone.
#include "platform/core/RunLoop.h"

namespace pf {

void pauseMainThread(TimeInterval seconds);

}  // namespace pf

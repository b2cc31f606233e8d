/*
 * Reads each push field on its own, so a missing one leaves the rest intact; only the address
 * keeps "absent" apart from "empty".
 */
#include "app/PushPayload.h"

PushPayload PushPayload::read(const pf::Value& payload) {
    PushPayload out;
    const pf::Value* alert = payload.get("aps");
    alert = alert ? alert->get("alert") : nullptr;
    // A missing alert text reads as empty (never "(null)" on screen).
    if (alert && alert->dict()) out.alertText = alert->text("body").value_or("");
    else if (alert) out.alertText = alert->description();
    // Catches a dictionary without "body" as well as a missing alert.
    if (out.alertText.empty()) out.alertText = kDefaultAlert;
    out.kind = payload.text("YS").value_or("");
    out.address = payload.text("WZ");
    out.ID = payload.text("ID").value_or("");
    return out;
}

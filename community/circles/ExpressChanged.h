#pragma once
// Faces in community text. The server's topics and replies carry faces as bracket names
// ("[微笑]"); screens show them as emoji characters of the face list, and the editors turn
// a picked emoji back into its name. The two directions are separate tables: several
// faces are sent as one name, each name is shown as one face ("[呲牙]" as the face of
// "[抓狂]"), and faces without a name are not sent at all.
#include <optional>
#include <string>
#include <vector>

class ExpressChanged {
public:
    // The 75 faces of the pickers, in order: 42 faces from U+1F601, then the map symbols
    // U+1F6A5 to U+1F6C5.
    static const std::vector<std::string>& faceList();
    // Every bracket name in the text turned into its face; other brackets stay as typed.
    // Two-character names are replaced first, then the one-character ones.
    static std::string changeFacesStr(const std::optional<std::string>& text);
    // The face of one bracket name; "" for anything else.
    static std::string faceface(const std::string& name);
    // The name a picked face is written as, looked up by its percent-escaped UTF-8 form
    // ("%F0%9F%98%8A" is "[微笑]"); "" for a face without a name.
    static std::string changeStr(const std::string& escapedFace);
    // changeStr of a face as picked (escaped here first).
    static std::string nameOfFace(const std::string& face);
};

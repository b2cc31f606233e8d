#pragma once
// What the two key-slot views share: their sizes, how a slot's member picture is made and
// shown in each state (free, taken by another account, bound), and the texts of the two
// states without a member.
//
// A bound member's picture text of one character is a relation number and picks the
// built-in relation picture ("relationship_type_big_%02d" of its integer value); any other
// text is a picture address, loaded with the default head shown until it arrives (and
// when it fails or there is none).
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace person_slot {

inline constexpr const char* kFree = "未绑定用户";
inline constexpr const char* kTaken = "已绑定其他用户";
inline constexpr double kPicture = 50, kRing = 53, kLinkWidth = 20, kLinkHeight = 16;

// A picture of the slot's size, showing the named image (none for null).
std::shared_ptr<pf::ImageView> imageView(const char* name);
// A hidden selection ring of that colour.
std::shared_ptr<pf::View> ring(pf::Color colour);
// A round member picture that calls onTap when tapped.
std::shared_ptr<pf::ImageView> memberPicture(std::function<void()> onTap);
// Whether a taken flag says taken (an integer value other than 0).
bool taken(const std::string& flag);
// The free picture (square); the taken picture (round), which takes no more taps.
void showFree(pf::ImageView& picture);
void showTaken(pf::ImageView& picture);
// Shows a bound member's picture text in the image view.
void showPicture(pf::ImageView& view, const std::string& pictureText);
// The local picture of a one-character picture text; empty for any other text.
std::string relationPictureName(const std::string& pictureText);

}  // namespace person_slot

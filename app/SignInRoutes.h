#pragma once
// The screens of other subsystems that the sign-in screens go on to after a successful
// sign-in (see account/SignInReturn.h): 1 the report home, 4 the report linking, 5 the
// doctor consultation, 6 the archive picker of hospital exam reports.
namespace sign_in_routes {

// Installs the four makers; the application delegate calls it when it is made. Calling it
// again changes nothing.
void install();

}  // namespace sign_in_routes

#pragma once

namespace lumora::service {

class Router;

// The signed-in person's own profile: PATCH /api/me (name), POST and GET
// /api/me/avatar (photo), POST /api/me/delete (an owner removing his login).
void registerProfileRoutes(Router& router);

} // namespace lumora::service

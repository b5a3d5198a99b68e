#pragma once

namespace lumora::service {

class Router;

// GET /privacy and GET /hapus-akun: the privacy policy and how to remove a
// login, as plain web pages anyone can open (the app links to both).
void registerPublicPages(Router& router);

} // namespace lumora::service

#pragma once
// The link of the listings that print through the Java runtime: it opens the
// help page on installing the runtime (a setting), never an installer.

#include <QString>

namespace EnlaceJava {

// Key "WebJava" of section Confi of kardo.ini when it is a web address, else the
// runtime's download help page.
QString Direccion();
// Opens the page with the desktop's browser.
void Abre();

}

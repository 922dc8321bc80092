// Stand-in for the family's filing program, for the tests only. It takes the one
// argument year%model%file%nif%"name"%language%nrc, writes what it received to
// "argumentos.txt" and the folder named in KARDO_RESPUESTA (empty when unset) to
// "respuesta.txt", both in the folder named by KARDO_ARGUMENTOS (the test's; else
// the family folder), and answers as the file's first line (the test's order) says:
//   ACEPTA <code>     answer "CSV=<code>" as the last line, receipt beside the file
//   ACEPTA_MINUSCULAS answer "csv=<rest of line>"
//   CERTIFICADO       answer with the certificate refusal, %-escaped
//   RECHAZA <text>    answer <text>, answer page beside the file
//   CSV_NO_ULTIMA     the code on the first line, a refusal after it
//   ANTIGUA <code>    answer "CSV=<code>", the file dated in 2001
//   ESPERA <code>     answer as ACEPTA, then (half a second later) write its process
//                     id to "espera.pid" and wait (at most a minute) to be killed
//   ESPERA_MUDO       the same without an answer
//   RESPONDE_TARDE <code> write "espera.pid", wait (at most a minute) for the file
//                     "responde" in that folder, then answer as ACEPTA and end
//   MUDO              no answer file
// Built twice. The program's own contract: the answer file is the fixed
// "c:\qvintow\RespAEAT.txt", here $HOME/qvintow/RespAEAT.txt, and the variable is
// not read. With KARDO_PRESENTADOR_VARIABLE: the answer file is "RespAEAT.txt" in
// the folder named by KARDO_RESPUESTA, and the program fails without it.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <utime.h>

namespace {

std::string reemplaza(std::string s, const std::string &de, const std::string &a)
{
    for (std::size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + a.size()))
        s.replace(i, de.size(), a);
    return s;
}

void escribe(const std::string &ruta, const std::string &texto)
{
    std::ofstream f(ruta, std::ios::binary);
    f << texto;
}

}

int main(int argc, char **argv)
{
    const char *carpeta = std::getenv("KARDO_RESPUESTA");
    const char *casa = std::getenv("HOME");
    const std::string familia = std::string(casa ? casa : ".") + "/qvintow";
#ifdef KARDO_PRESENTADOR_VARIABLE
    if (!carpeta)
        return 2;
    const std::string dir(carpeta);
#else
    const std::string dir = familia;
#endif
    const char *registro = std::getenv("KARDO_ARGUMENTOS");
    const std::string notas = registro ? std::string(registro) : familia;
    std::string todos;
    for (int i = 1; i < argc; ++i)
        todos += std::string(argv[i]) + "\n";
    escribe(notas + "/argumentos.txt", std::to_string(argc - 1) + "\n" + todos);
    escribe(notas + "/respuesta.txt", carpeta ? std::string(carpeta) : std::string());
    if (argc != 2)
        return 3;

    const std::string arg(argv[1]);
    // The file is the third field.
    std::size_t a = arg.find('%');
    a = arg.find('%', a + 1);
    const std::size_t b = arg.find('%', a + 1);
    const std::string fichero = arg.substr(a + 1, b - a - 1);

    std::ifstream f(fichero, std::ios::binary);
    std::string orden;
    std::getline(f, orden);
    if (!orden.empty() && orden.back() == '\r')
        orden.pop_back();
    const std::string resp = dir + "/RespAEAT.txt";
    auto resto = [&](const std::string &clave) { return orden.size() > clave.size() ? orden.substr(clave.size() + 1) : std::string(); };

    if (orden.rfind("ACEPTA_MINUSCULAS", 0) == 0) {
        escribe(resp, "Presentaci%C3%B3n correcta\r\ncsv=" + resto("ACEPTA_MINUSCULAS") + "\r\n");
        escribe(reemplaza(fichero, ".TXT", ".pdf"), "%PDF-1.4 justificante");
    } else if (orden.rfind("ANTIGUA", 0) == 0) {
        escribe(resp, "CSV=" + resto("ANTIGUA") + "\r\n");
        utimbuf antes{978307200, 978307200};
        utime(resp.c_str(), &antes);
    } else if (orden.rfind("ACEPTA", 0) == 0) {
        escribe(resp, "Presentaci%C3%B3n realizada\r\nCSV=" + resto("ACEPTA") + "\r\n");
        escribe(reemplaza(fichero, ".TXT", ".pdf"), "%PDF-1.4 justificante");
    } else if (orden == "CERTIFICADO") {
        escribe(resp, "Error: FirNif no corresponde con el usuario identificado\r\n");
    } else if (orden.rfind("RECHAZA", 0) == 0) {
        escribe(resp, resto("RECHAZA") + "\r\n");
        escribe(reemplaza(fichero, ".TXT", ".html"), "<html><body>Rechazado</body></html>");
    } else if (orden == "CSV_NO_ULTIMA") {
        escribe(resp, "CSV=ABCDEFGH12345678\r\nAviso posterior\r\n");
        escribe(reemplaza(fichero, ".TXT", ".html"), "<html><body>Aviso</body></html>");
    }
    if (orden.rfind("ESPERA", 0) == 0) {
        if (orden.rfind("ESPERA ", 0) == 0) {
            escribe(resp, "Presentaci%C3%B3n realizada\r\nCSV=" + resto("ESPERA") + "\r\n");
            escribe(reemplaza(fichero, ".TXT", ".pdf"), "%PDF-1.4 justificante");
        }
        // The send sees the program run on after its answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        escribe(notas + "/espera.pid", std::to_string(getpid()));
        for (int i = 0; i < 600; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (orden.rfind("RESPONDE_TARDE", 0) == 0) {
        // The user finishes the filing after the send was killed.
        escribe(notas + "/espera.pid", std::to_string(getpid()));
        for (int i = 0; i < 600 && !std::ifstream(notas + "/responde"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        escribe(resp, "Presentaci%C3%B3n realizada\r\nCSV=" + resto("RESPONDE_TARDE") + "\r\n");
        escribe(reemplaza(fichero, ".TXT", ".pdf"), "%PDF-1.4 justificante");
    }
    // MUDO and anything else: no answer file.
    return 0;
}

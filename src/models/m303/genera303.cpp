#include "models/m303/genera303.h"

namespace Gen303 {

void CargaActividadesEpigrafe(ControlesEditor &ventana)
{
    const QString lista = QStringLiteral("CmbEact");
    const QString epigrafe = ventana.texto(QStringLiteral("Txtp4(0)"));
    QStringList actividades;
    if (epigrafe == QLatin1String("453")) {
        actividades = {QStringLiteral("1 Act. confecc. serie de prendas de vestir y sus complem. excep. cuando se realice "
                                      "mayoritariam. x encargo a terceros."),
                       QStringLiteral("2 Act. confecc. serie de prendas de vestir y sus complem. ejec. direct. por la "
                                      "empresa, exclusiv. para terceros y x encargo.")};
    } else if (epigrafe == QLatin1String("691.9")) {
        actividades = {QStringLiteral("1 Actividad: Reparación de calzado."),
                       QStringLiteral("2 Actividad: Reparación de otros bienes de consumo n.c.o.p. (excepto reparación "
                                      "de calzado, restauración de obras de arte, muebles, antigüedades e instrumentos "
                                      "musicales).")};
    } else if (epigrafe == QLatin1String("722")) {
        actividades = {QStringLiteral("1 Actividad: Transporte de mercancías por carretera, excepto residuos."),
                       QStringLiteral("2 Actividad: Transporte de residuos por carretera.")};
    }
    if (actividades.isEmpty()) {
        ventana.ponVisible(lista, false);
        return;
    }
    ventana.ponElementos(lista, QStringList{QStringLiteral("0")} + actividades);
    ventana.ponVisible(lista, true);
}

}

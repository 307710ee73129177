#include "InstalacaoSat.h"

#include "ArquivoIni.h"

namespace ortaga::pos_fiscal {

InstalacaoSat lerInstalacaoSat(const QString& arquivoIni, const QString& pastaPrograma) {
    const ArquivoIni ini(arquivoIni);
    const auto ler = [&](const char* chave) {
        return ini.ler(QStringLiteral("SAT"), QString::fromLatin1(chave)).trimmed();
    };
    InstalacaoSat i;
    i.cnpjSoftwareHouse = ler("CNPJSoftwareHouse");
    i.signACTeste = ler("SignACTeste");
    i.cnpjSoftwareHouseEmulador = ler("CNPJSoftwareHouseEmulador");
    i.cnpjEmitenteEmulador = ler("CNPJEmitenteEmulador");
    i.ieEmitenteEmulador = ler("IEEmitenteEmulador");
    i.cnpjSoftwareHouseHomologacao = ler("CNPJSoftwareHouseHomologacao");
    i.cnpjEmitenteHomologacao = ler("CNPJEmitenteHomologacao");
    i.ieEmitenteHomologacao = ler("IEEmitenteHomologacao");
    QStringList pastas;
    for (const QString& p : ler("PastasBiblioteca").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            pastas << p.trimmed();
    if (!pastas.isEmpty())
        i.politica.PastasPermitidas = pastas;
    i.politica.Sha256 = ler("SHA256Biblioteca").toLower().toLatin1();
    i.pastaPrograma = pastaPrograma;
    return i;
}

} // namespace ortaga::pos_fiscal

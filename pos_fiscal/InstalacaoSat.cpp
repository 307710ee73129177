/*
 * Reads the [SAT] section of the program's ini file into an InstalacaoSat and adds folders to the
 * list the device library may be loaded from. Reading and adding go through the same file name and
 * the same list parser, so a folder added here is seen by the next read.
 */
#include "InstalacaoSat.h"

#include "ArquivoIni.h"

#include <QDir>

namespace ortaga::pos_fiscal {

namespace {

QString arquivoDoPrograma(const QString& pastaPrograma) {
    return QDir(pastaPrograma).filePath(QStringLiteral("Configuracoes.ini"));
}

// Blank entries are dropped and the others trimmed: "C:/a; ;C:/b " gives "C:/a" and "C:/b".
QStringList pastasDoTexto(const QString& texto) {
    QStringList pastas;
    for (const QString& p : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            pastas << p.trimmed();
    return pastas;
}

} // namespace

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
    const QStringList pastas = pastasDoTexto(ler("PastasBiblioteca"));
    // A list in the file replaces the policy's default folders as a whole; only an empty one
    // leaves them in place.
    if (!pastas.isEmpty())
        i.politica.PastasPermitidas = pastas;
    i.politica.Sha256 = ler("SHA256Biblioteca").toLower().toLatin1();
    i.pastaPrograma = pastaPrograma;
    return i;
}

} // namespace ortaga::pos_fiscal

namespace ortaga::pos_fiscal {

InstalacaoSat instalacaoSatDoPrograma(const QString& pastaPrograma) {
    return lerInstalacaoSat(arquivoDoPrograma(pastaPrograma), pastaPrograma);
}

bool permitirPastaBibliotecaSat(const QString& pastaPrograma, const QString& pasta) {
    // The path is cleaned first, so that "C:/sat/../sat" and "C:/sat" count as one folder in the
    // search below.
    const QString nova = QDir::cleanPath(pasta.trimmed());
    // A ";" inside the path would be read back as two folders, and a relative path would depend on
    // the current directory.
    if (nova.isEmpty() || !QDir::isAbsolutePath(nova) || nova.contains(QLatin1Char(';')))
        return false;
    ArquivoIni ini = ArquivoIni::convertido(arquivoDoPrograma(pastaPrograma));
    QStringList pastas = pastasDoTexto(ini.ler(QStringLiteral("SAT"), QStringLiteral("PastasBiblioteca")));
    // The defaults must be written along with the new folder, because lerInstalacaoSat drops them
    // once the list has an entry.
    if (pastas.isEmpty())
        pastas = fiscal::sat::TPoliticaBibliotecaSAT::Padrao().PastasPermitidas;
    // Already listed counts as success, and the file is not written.
    if (pastas.contains(nova))
        return true;
    pastas << nova;
    ini.escrever(QStringLiteral("SAT"), QStringLiteral("PastasBiblioteca"), pastas.join(QLatin1Char(';')));
    return ini.gravar();
}

} // namespace ortaga::pos_fiscal

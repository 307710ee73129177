/*
 * Loads and saves the uploader's settings and answers lookups on folders and routes. ler starts
 * from the struct's defaults and overwrites them from the ini file, gravar writes them back under
 * the same section names, and envio extracts the two options an upload takes. Folders are stored
 * by position: ChavesPastas gives both the ini key and the index into pastas, so the two must keep
 * the same length.
 */
#include "ConfigFiscal.h"

#include "Erro.h"
#include "Segredos.h"

#include "IniArquivo.h"

#include <QDir>

namespace brelvando {

namespace {

const QString Data = QStringLiteral("DATA");
const QString WebService = QStringLiteral("WEBSERVICE");
const QString Config = QStringLiteral("config");

// Compares the text, since equal keys from different tables need not share an address. An unknown
// key gives -1.
int indicePasta(const char* chave) {
    for (size_t i = 0; i < ChavesPastas.size(); ++i)
        if (qstrcmp(ChavesPastas[i], chave) == 0)
            return static_cast<int>(i);
    return -1;
}

// A number is tried before the word: "1" and "-1" are true, "0" is false, "TRUE" is true, and an
// empty text or "sim" is false.
bool lerBooleano(const QString& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok)
        return n != 0;
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Tag 4 gives "api/docs/sat/upload"; -1 or 5 is out of range and gives an empty string.
QString rota(int tag) {
    if (tag < 0 || tag >= static_cast<int>(ArrayTagsRoute.size()))
        return QString();
    return QString::fromLatin1(ArrayTagsRoute[static_cast<size_t>(tag)]);
}

// An unknown name looks the same to the caller as a folder left empty.
QString ConfigFiscal::pasta(const char* nomePasta) const {
    const int i = indicePasta(nomePasta);
    return i < 0 ? QString() : pastas[static_cast<size_t>(i)];
}

void ConfigFiscal::definirPasta(const char* nomePasta, const QString& valor) {
    const int i = indicePasta(nomePasta);
    if (i >= 0)
        pastas[static_cast<size_t>(i)] = valor;
}

QString ConfigFiscal::arquivo(const QString& pastaPrograma) {
    return QDir(pastaPrograma).filePath(QString::fromLatin1(NomeArquivo));
}

ConfigFiscal ConfigFiscal::ler(const QString& pastaPrograma) {
    const IniArquivo ini(arquivo(pastaPrograma));
    ConfigFiscal c;
    for (size_t i = 0; i < ChavesPastas.size(); ++i)
        c.pastas[i] = ini.ler(Data, QString::fromLatin1(ChavesPastas[i]));
    c.Url = ini.ler(WebService, QStringLiteral("Url"));
    c.ligado = ini.ler(Config, QStringLiteral("ligado"));
    c.tempo = ini.ler(Config, QStringLiteral("tempo"));
    c.inciarwindows = lerBooleano(ini.ler(Config, QStringLiteral("inciarwindows")));
    c.notificacao = lerBooleano(ini.ler(Config, QStringLiteral("notificacao")));
    // An absent key leaves the default in place, while one that fails to decrypt is cleared and
    // its reason kept in erroChave.
    if (ini.contem(WebService, QStringLiteral("Chave"))) {
        try {
            c.chave = ortaga::decifrarSegredo(ini.ler(WebService, QStringLiteral("Chave")));
        } catch (const ortaga::Erro& e) {
            c.chave.clear();
            c.erroChave = e.mensagem();
        }
    }
    c.certificadosCA = ini.ler(WebService, QStringLiteral("CertificadosCA"));
    bool ok = false;
    const long tempo = ini.ler(WebService, QStringLiteral("TempoLimite")).toLong(&ok);
    // "900" becomes 600; "0", "-5" and "30s" leave the default.
    if (ok && tempo >= 1)
        c.tempoLimiteS = qMin(tempo, TempoLimiteMaximoS);
    return c;
}

OpcoesEnvio ConfigFiscal::envio() const {
    OpcoesEnvio o;
    o.certificadosCA = certificadosCA;
    o.tempoLimiteS = tempoLimiteS;
    return o;
}

// Flags go out as 1 or 0, which lerBooleano reads back; TempoLimite is not among the keys written.
bool ConfigFiscal::gravar(const QString& pastaPrograma) const {
    IniArquivo ini(arquivo(pastaPrograma));
    for (size_t i = 0; i < ChavesPastas.size(); ++i)
        ini.escrever(Data, QString::fromLatin1(ChavesPastas[i]), pastas[i]);
    ini.escrever(WebService, QStringLiteral("Url"), Url);
    ini.escrever(WebService, QStringLiteral("Chave"), ortaga::cifrarSegredo(chave));
    ini.escrever(WebService, QStringLiteral("CertificadosCA"), certificadosCA);
    ini.escrever(Config, QStringLiteral("ligado"), ligado);
    ini.escrever(Config, QStringLiteral("tempo"), tempo);
    ini.escrever(Config, QStringLiteral("inciarwindows"),
                 inciarwindows ? QStringLiteral("1") : QStringLiteral("0"));
    ini.escrever(Config, QStringLiteral("notificacao"),
                 notificacao ? QStringLiteral("1") : QStringLiteral("0"));
    return ini.gravar();
}

} // namespace brelvando

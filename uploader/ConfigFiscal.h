#pragma once

#include "UploadXML.h"

#include <QString>

#include <array>

namespace brelvando {

// Routes of the document service, indexed by TTagsRoute.
inline constexpr std::array<const char*, 5> ArrayTagsRoute = {
    "api/docs/nfenfce/upload",
    "api/docs/eventos/nfenfce/upload",
    "api/docs/inutilizacao/nfenfce/upload",
    "api/docs/nfe/upload",
    "api/docs/sat/upload",
};

enum TTagsRoute : int {
    tpNfeNfceUploadXml_1 = 0,
    tpNfeNfceUploadXml_2 = 0,
    tpEventsUploadNfeNfceXml_1 = 1,
    tpEventsUploadNfeNfceXml_2 = 1,
    tpInutilizationUploadNfeNfceXml = 2,
    tpCfeUploadXml_1 = 4,
};

QString rota(int tag);

// The folder settings a run scans, in processing order, with the route of each.
struct PastaEnvio {
    const char* chave;
    int tag;
};
inline constexpr std::array<PastaEnvio, 6> PastasEnvio = {{
    {"nfenfce_upload_xml_1", tpNfeNfceUploadXml_1},
    {"nfenfce_upload_xml_2", tpNfeNfceUploadXml_2},
    {"events_upload_nfenfce_xml_1", tpEventsUploadNfeNfceXml_1},
    {"events_upload_nfenfce_xml_2", tpEventsUploadNfeNfceXml_2},
    {"inutilization_upload_nfenfce_xml_1", tpInutilizationUploadNfeNfceXml},
    {"inutilization_upload_nfenfce_xml_2", tpInutilizationUploadNfeNfceXml},
}};

// The eight [DATA] keys in the order the window writes them (the two CF-e folders are kept, never scanned).
inline constexpr std::array<const char*, 8> ChavesPastas = {
    "nfenfce_upload_xml_1", "events_upload_nfenfce_xml_1", "inutilization_upload_nfenfce_xml_1",
    "nfenfce_upload_xml_2", "events_upload_nfenfce_xml_2", "inutilization_upload_nfenfce_xml_2",
    "cfe_upload_xml_2",     "events_upload_cfe_xml_2",
};

// Settings of Brelvando in "fiscal.ini" next to the program.
struct ConfigFiscal {
    static constexpr const char* NomeArquivo = "fiscal.ini";
    // Access key of the document service as shipped; an installation sets its own in [WEBSERVICE] Chave.
    static constexpr const char* ChavePadrao = "Tq8#Lm2!Xw7&Rp";

    std::array<QString, 8> pastas; // by ChavesPastas
    QString Url;                   // [WEBSERVICE] Url, ending in "/"
    QString ligado;                // [config] ligado: "S" switched on
    QString tempo;                 // [config] tempo: minutes, as text
    bool inciarwindows = false;
    bool notificacao = false;

    // The access key ([WEBSERVICE] Chave, stored encrypted with the installation's key; a clear value of an
    // older version is read as it is and written encrypted at the next save), the CA bundle that verifies
    // the service's certificate ([WEBSERVICE] CertificadosCA; empty: the system's bundle) and, not in the
    // window, the seconds an upload may take ([WEBSERVICE] TempoLimite: a whole number, at most 600;
    // anything else gives the default).
    QString chave = QString::fromLatin1(ChavePadrao);
    QString certificadosCA;
    QString erroChave; // why the stored key could not be read (another installation's key file ...)
    long tempoLimiteS = OpcoesEnvio::TempoLimitePadraoS;
    static constexpr long TempoLimiteMaximoS = 600;

    // How uploads reach the service under these settings.
    OpcoesEnvio envio() const;

    bool ligadoS() const { return ligado == QLatin1String("S"); }
    QString pasta(const char* nomePasta) const;
    void definirPasta(const char* nomePasta, const QString& valor);

    static QString arquivo(const QString& pastaPrograma);
    static ConfigFiscal ler(const QString& pastaPrograma);
    // Writes the window's keys (folders, Url, ligado, tempo, the two boxes); other keys stay as they are.
    bool gravar(const QString& pastaPrograma) const;
};

} // namespace brelvando

#pragma once

#include "Email.h"

#include <QString>
#include <QStringList>

namespace ortaga {

// Settings of the installation, kept in "Configuracoes.ini" of the program folder (the stand-in for the
// registry). Mail passwords are stored encrypted with the installation's key (Segredos.h); values scrambled
// by older versions are still read.
//   [Rede]         HostVerificacao (host probed on port 80 by the connectivity checks; empty: the NFC-e
//                  send tries its state's authority, the login and the main window HostVerificacaoGeral)
//   [CNPJ]         Url (company lookup service; "/v1/cnpj/<14 digits>" is appended), ArquivoCA
//   [Email]        account of the password recovery mail: Host, Porta, Usuario, Senha, Seguranca ("SSL"
//   implicit
//                  TLS, "STARTTLS" or "NENHUMA"), ArquivoCA (extra trusted certificates; empty: the
//                  system's), Remetente (empty: the user name)
//   [SuporteEmail] account of the error reports, the same keys, and Destinatario (the support mailbox)
//   [Login]        AtrasoBaseMs (first pause after a wrong password; doubles with each further one)
//   [IBGE]         Url (municipality list of a state; "%1" is the state)
//   [Links]        web address of each link of the main menu, by item name
//   [SuporteRemoto] Programa (the remote-support tool: a path, relative to the program folder when not
//                  absolute), Argumentos (its arguments, split as a command line; never run through a shell)
//   [Seguranca]    ChaveCrypt, ByteCrypt (key of the text scrambler)
//   [Certificado]  ModuloPKCS11 (full path of the PKCS#11 module of the A3 token or smart card reader, e.g.
//                  /usr/lib/x86_64-linux-gnu/opensc-pkcs11.so; empty: no certificate store)
struct Configuracoes {
    static constexpr const char* NomeArquivo = "Configuracoes.ini";
    static QString arquivo();

    QString hostVerificacao;
    static constexpr const char* HostVerificacaoGeral = "www.google.com";
    QString urlCnpj = QStringLiteral("https://receitaws.com.br");
    QString arquivoCACnpj;
    ContaEmail email;
    ContaEmail suporte;
    QString destinatarioSuporte;
    int atrasoBaseMs = 1000;
    QString urlIbge =
        QStringLiteral("https://servicodados.ibge.gov.br/api/v1/localidades/estados/%1/municipios");

    // A password that cannot be read (key file missing or another one) is left empty and the reason logged.
    static Configuracoes ler();
    // Writes every key above (passwords encrypted); throws ortaga::Erro when the key file cannot be created.
    void gravar() const;

    // Address of a main-menu link; empty when not set.
    static QString link(const QString& nome);
    // The remote-support tool: its program (empty when none is set) and arguments.
    struct ProgramaExterno {
        QString programa;
        QStringList argumentos;
    };
    static ProgramaExterno suporteRemoto();
    // The PKCS#11 module where certificates chosen by serial number are looked for; empty when none is set.
    static QString moduloPKCS11();
    // Writes [Certificado] ModuloPKCS11; throws Erro when the file can't be written.
    static void gravarModuloPKCS11(const QString& modulo);
    // Applies the scrambler key of the installation ([Seguranca] ChaveCrypt, ByteCrypt) when present and
    // valid.
    static void aplicarChaveCrypt();
};

} // namespace ortaga

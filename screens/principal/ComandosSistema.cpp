/*
 * Fills part of the command table with the administration entries: company, settings, terminals,
 * backup, database maintenance, users and help. The functions take the connection, session and
 * services from the main window at the moment the command runs, so the table itself holds no open
 * screen. Where a screen has to act on the whole program, a callback is set on it before it is
 * shown, and through it the screen restarts or ends the program or refreshes the main window.
 */
#include "ComandosPrincipal.h"

#include "AtualizacaoLegada.h"
#include "BackupRestauracao.h"
#include "ConfigGlobal.h"
#include "NomesCompra.h"
#include "NomesNFe.h"
#include "NomesOS.h"
#include "NomesOrcamento.h"
#include "Programa.h"
#include "uBackup.h"
#include "uConfig.h"
#include "uConsEmpresa.h"
#include "uManutencao.h"
#include "uTerminais.h"

using ortaga::Mensagens;

// The company, settings, users, database tools and help.
void TfrmPrincipal::comandosSistema(TabelaComandos& tabela) {
    // Company search in a tab; after a save the current company's row is read again.
    const Comando empresa = [](TfrmPrincipal& p, const QString& nome) {
        // The rights are worked out from the name the command was called by, and the tab's
        // function keeps its own copy, since these locals are gone once the command returns.
        const ortaga::Direitos direitos =
            ortaga::forms::Habilitacoes(p.m_contexto, nome, QStringLiteral("frmConsEmpresa"));
        // A pointer, so that the tab works on the main window's own session and not on a copy; the
        // main window must therefore outlive the tab.
        ortaga::Sessao* sessao = &p.m_sessao;
        // The screen is described by its meta object and a function that builds it on the parent
        // it is handed; this statement itself builds nothing.
        p.abrirAba({&TfrmConsEmpresa::staticMetaObject, [sessao, direitos, &p](QWidget* pai) -> QWidget* {
                        auto* t = new TfrmConsEmpresa(
                            *sessao,
                            std::make_shared<ortaga::admin::CadastroEmpresas>(p.m_contexto.conexao()),
                            direitos, pai);
                        // Called by the tab after a save. The companies are read before the title
                        // is set, so that the title can show a changed name; in the other order it
                        // would still work from the old data.
                        t->aoGravar = [&p] {
                            p.terminalPrograma().lerEmpresas();
                            p.TituloEmpresa();
                        };
                        // The raw pointer has no owner here: the screen was built with pai as its
                        // parent, and Qt deletes a child widget together with its parent.
                        return t;
                    }});
    };
    // Settings: fiscal mode from the fiscal menu, system mode from the system menu.
    const auto configuracoes = [](TfrmConfig::Modo modo) -> Comando {
        // The mode is copied into the function, so the two table entries below share this code and
        // differ only in the value they carry.
        return [modo](TfrmPrincipal& p, const QString&) {
            // None of the constructor forms abrirModal tries takes a mode and these services, so
            // the shortcut is hidden before the dialog and shown after it by hand.
            p.MenuFiscal(false);
            TfrmConfig tela(modo,
                            std::make_shared<ortaga::admin::ConfiguracoesSistema>(
                                p.m_contexto.conexao(), p.m_sessao.empresa, p.m_sessao.usuario),
                            std::make_shared<ortaga::admin::Etiquetas>(p.m_contexto.conexao()),
                            ortaga::pastaPrograma());
            // Has to be set before executarModal, which returns only when the dialog has closed;
            // set afterwards, the dialog would never see it.
            tela.reiniciar = p.reinicioPrograma();
            ortaga::forms::executarModal(tela);
            p.MenuFiscal(true);
        };
    };
    // Backup and restore; a restore ends the program.
    const Comando backup = [](TfrmPrincipal& p, const QString&) {
        TfrmBackup tela(std::make_shared<ortaga::admin::BackupRestauracao>(p.m_contexto.conexao()),
                        ortaga::pastaPrograma());
        // The dialog can't end the program by itself, as it gets only the backup service and the
        // program folder. Capturing p by reference is enough, because the dialog is a local and is
        // gone before the command returns.
        tela.encerrarPrograma = [&p] { ortaga::forms::encerrarPrograma(p.m_contexto); };
        ortaga::forms::executarModal(tela);
    };
    // Terminal settings; a save restarts the program. The terminal row is read again on the way out.
    const Comando terminais = [](TfrmPrincipal& p, const QString&) {
        // The print service is passed as a pointer that is null when the context has none;
        // temImpressao is asked first so that impressao() is called only when there is one to
        // return.
        TfrmTerminais tela(
            std::make_shared<ortaga::admin::Terminais>(p.m_contexto.conexao(), p.m_sessao.empresa),
            p.m_contexto.terminal(), ortaga::pastaPrograma(),
            p.m_contexto.temImpressao() ? &p.m_contexto.impressao() : nullptr,
            ortaga::admin::dispositivoSatComponente(p.m_contexto.conexao(), p.m_sessao.empresa,
                                                    ortaga::pastaPrograma()));
        tela.reiniciarPrograma = p.reinicioPrograma();
        ortaga::forms::executarModal(tela);
        // Done after every normal close, a cancelled one included, since the dialog's result is
        // not looked at.
        p.terminalPrograma().lerTerminal();
    };
    // The names are the keys that tie these entries to the rows of the menu list, so both sides
    // must be spelled alike, odd spellings included: "erminais1" here matches "erminais1" there,
    // and changing just one of them would break the link.
    for (const auto& entrada : std::initializer_list<std::pair<QString, Comando>>{
             {QStringLiteral("MnBackup"), backup},
             {QStringLiteral("erminais1"), terminais},
             {QStringLiteral("MnExportar"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmExportImportDados tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("mnZerar"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmZerarBancoDados tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MnExecuteScript"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmScript tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("mnTabelasCampos"),
              [](TfrmPrincipal&p, const QString&) {
                  // The date is that of the running program's file and not of the clock, so it
                  // stays the same from one run to the next until the file is replaced.
                  const QDateTime programa =
                      QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
                  const auto r = ortaga::admin::atualizarBancoLegado(p.m_contexto.conexao(), programa);
                  // With 14 failures the warning gives the count 14 and lists the first 10; with
                  // 3, mid(0, 10) simply returns all 3.
                  if (r.falhas.isEmpty()) {
                      Mensagens::informacao(QStringLiteral("Comandos executados com sucesso!"));
                      return;
                  }
                  // Every failure is in the log; the box names the first ones.
                  Mensagens::atencao(
                      QStringLiteral("Comandos executados com %1 falha(s):\r\n").arg(r.falhas.size()) +
                      r.falhas.mid(0, 10).join(QStringLiteral("\r\n")));
              }},
             {QStringLiteral("MnListaCorrecoes"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmCorrecoes tela(&p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MnEmpresa"), empresa},
             {QStringLiteral("MnConfig"), configuracoes(TfrmConfig::Modo::Fiscal)},
             {QStringLiteral("MnConfigSistema"), configuracoes(TfrmConfig::Modo::Sistema)},
             {QStringLiteral("MnUsuarios"), metodo(&TfrmPrincipal::MnUsuariosClick)},
             {QStringLiteral("MMPermisses"), metodo(&TfrmPrincipal::MMPermissesClick)},
             {QStringLiteral("MNAjustaMenu"), metodo(&TfrmPrincipal::MNAjustaMenuClick)},
             {QStringLiteral("MnAlterarSenha"), metodo(&TfrmPrincipal::MnAlterarSenhaClick)},
             {QStringLiteral("MnHistoricodeUsurios"), metodo(&TfrmPrincipal::MnHistoricodeUsuriosClick)},
             {QStringLiteral("MnTroca"), metodo(&TfrmPrincipal::MnTrocaClick)},
             {QStringLiteral("MnFecharJanelas"), metodo(&TfrmPrincipal::MnFecharJanelasClick)},
             {QStringLiteral("MnSair"), [](TfrmPrincipal&p, const QString&) { p.close(); }},
             {QStringLiteral("MnCidades"), metodo(&TfrmPrincipal::MnCidadesClick)},
             {QStringLiteral("MnAjustaCampos"),
              [](TfrmPrincipal&p, const QString&) {
                  // The four functions share a name, so the namespace tells them apart, and a
                  // signature, which lets one list hold them all. They run in this order, and an
                  // exception from one keeps the later ones from running.
                  for (auto preencher :
                       {ortaga::orcamentos::preencherNomesCopiados, ortaga::nfe::preencherNomesCopiados,
                        ortaga::os::preencherNomesCopiados, ortaga::compras::preencherNomesCopiados})
                      preencher(p.m_contexto.conexao());
              }},
             {QStringLiteral("MnAtualiza"),
              [](TfrmPrincipal&p, const QString&) {
                  // While FTDI is set the update is refused before anything is looked up; the user
                  // gets the message and has to call the command again.
                  if (p.FTDI) {
                      Mensagens::informacao(
                          QStringLiteral("Feche todas as janelas antes de atualizar o Sistema!"));
                      return;
                  }
                  p.verificarAtualizacaoPrograma(true);
              }},
             {QStringLiteral("MnSobrePelquoQuibo"),
              [](TfrmPrincipal&, const QString&) {
                  Mensagens::informacao(
                      QStringLiteral("Quibo PDV\r\nEste programa é protegido pela Lei nº 9.609/1998 "
                                     "(Lei do Software) e pela Lei nº 9.610/1998 "
                                     "(Direitos Autorais).\r\nA reprodução, distribuição ou uso não "
                                     "autorizado, no todo ou em parte, sujeita o "
                                     "infrator às sanções civis e penais previstas em lei."));
              }},
             {QStringLiteral("SuporteRemoto1"), metodo(&TfrmPrincipal::SuporteRemoto1Click)},
             {QStringLiteral("MNTeinamentos"),
              [](TfrmPrincipal&p, const QString&) {
                  // The address is asked for when the command runs, not when the table is filled.
                  p.abrirLink(QStringLiteral("MNTeinamentos"),
                              p.m_contexto.servico<ortaga::ConfigGlobal>().linkTreinamento(),
                              QStringLiteral("O endereço dos treinamentos é o campo LINK_TREINAMENTO das "
                                             "configurações gerais (tabela CONFIG)."));
              }},
         })
        tabela.insert(entrada.first, entrada.second);
}

// The SAT component behind the terminal settings' "Consultar" button.
#include "ConfigPadrao.h"
#include "DmSat.h"
#include "InstalacaoSat.h"
#include "OrtaSAT.h"
#include "Terminais.h"

namespace ortaga::admin {

namespace {

using fiscal::sat::TOrtaSAT;
using fiscal::sat::TOrtaSATStatus;

class ComponenteSat final : public DispositivoSat {
public:
    ComponenteSat(Conexao& conexao, int empresa,
                  std::function<fiscal::sat::TPoliticaBibliotecaSAT()> politica)
        : m_conexao(conexao), m_empresa(empresa), m_politica(std::move(politica)) {
        m_sat.ValidarNumeroSessaoResposta = true;
        m_sat.NumeroTentativasValidarSessao = 3;
        m_sat.Config().SetEhUTF8(true);
        // Read from the stored (encrypted) setting at every device call, never kept here.
        m_sat.OnGetcodigoDeAtivacao = [this](QByteArray& codigo) {
            codigo = lerSegredo(m_conexao, QStringLiteral("VENDAS_PARAMETROS"),
                                QStringLiteral("CODIGO_ATIVACAO"), m_empresa)
                         .toUtf8();
        };
    }

    void configurarEInicializar(const Terminal& t) override {
        const QString caminho = t["CAMINHO_SAT_DLL"];
        // The policy the sale applies, read again: the page may have just allowed the library's folder.
        m_sat.PoliticaBiblioteca = m_politica();
        m_sat.SetModelo(pos_fiscal::modeloDaBiblioteca(t["TIPO_SAT_DLL"], caminho, m_sat.Modelo()));
        m_sat.SetNomeDLL(caminho);
        m_sat.Inicializar();
    }

    bool inicializado() const override { return m_sat.Inicializado(); }

    StatusSat consultarStatus() override {
        m_sat.ConsultarStatusOperacional();
        const auto& r = m_sat.Resposta();
        StatusSat s;
        s.codigoRetorno = r.codigoDeRetorno;
        s.mensagem = r.mensagemRetorno;
        s.codigoErro = r.codigoDeErro;
        s.mensagemErro = r.mensagemRetorno;
        s.resposta = m_sat.RespostaComando();
        if (r.codigoDeRetorno == 10000) { // the status is refreshed only by such an answer
            const auto& st = m_sat.Status();
            s.versaoLayout = st.VER_LAYOUT;
            s.numeroSerie = st.NSERIE;
            s.statusLan = TOrtaSATStatus::StatusLanToStr(st.STATUS_LAN);
            s.estadoOperacao = TOrtaSATStatus::EstadoOperacaoToStr(st.ESTADO_OPERACAO);
        }
        return s;
    }

    void desinicializar() override { m_sat.DesInicializar(); }

private:
    Conexao& m_conexao;
    int m_empresa;
    std::function<fiscal::sat::TPoliticaBibliotecaSAT()> m_politica;
    TOrtaSAT m_sat;
};

} // namespace

std::shared_ptr<DispositivoSat> dispositivoSatComponente(Conexao& conexao, int empresa,
                                                         fiscal::sat::TPoliticaBibliotecaSAT politica) {
    return std::make_shared<ComponenteSat>(conexao, empresa, [politica] { return politica; });
}

std::shared_ptr<DispositivoSat> dispositivoSatComponente(Conexao& conexao, int empresa,
                                                         const QString& pastaPrograma) {
    return std::make_shared<ComponenteSat>(conexao, empresa, [pastaPrograma] {
        return pos_fiscal::instalacaoSatDoPrograma(pastaPrograma).politica;
    });
}

} // namespace ortaga::admin

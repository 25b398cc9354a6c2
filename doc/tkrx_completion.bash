# bash completion for tkrx: its options, a directory after -C, a file after -i or --svg, a
# format after --export.
# Installed as share/bash-completion/completions/tkrx, where bash-completion loads it on
# demand; it needs nothing of bash-completion, so it can be sourced from ~/.bashrc too.

_tkrx() {
  local word=${COMP_WORDS[COMP_CWORD]}
  local option=${COMP_WORDS[COMP_CWORD - 1]}
  # bash splits --directory=DIR at the '=' (COMP_WORDBREAKS): "--directory" "=" "DIR".
  if [[ $word == = ]]; then
    word=
  elif [[ $option == = ]]; then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  fi
  COMPREPLY=()
  case $option in
    -C | --directory)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$word")
      return
      ;;
    -i | --input | --svg)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$word")
      return
      ;;
    --export)
      mapfile -t COMPREPLY < <(compgen -W 'csv ledger beancount json jsonl' -- "$word")
      return
      ;;
  esac
  if [[ $word == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-C --directory= -i --input= -q --quiet -v --verbose
      -h --help -V --version --export= --check --init --chart= --svg= --height= --from= --to= --ticker=' -- "$word")
    [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
  fi
}

complete -F _tkrx tkrx

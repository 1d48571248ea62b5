# A multimedia library's interfaces and the example programs its
# documentation ships (Debian's ffmpeg-doc: /usr/share/doc/ffmpeg/examples,
# and the headers of libavcodec-dev, libavformat-dev, libavutil-dev,
# libavfilter-dev, libavdevice-dev, libswscale-dev and libswresample-dev):
# programs that reach deep into the library's context structs
# (`ofmt_ctx->streams[i]->codecpar->codec_type`, `frame->data[0]`,
# `pkt->stream_index`), keep their own state in structs of their own
# (arrays of them indexed, members of members) and fill rationals and
# option tables. The headers are copied into the code base, so that the
# library's structs count as its own. Programs that need another library's
# interfaces (a hardware vendor's) are no units for clang and are left out
# of the analysis too.
project_packages=(ffmpeg-doc libavcodec-dev libavformat-dev libavutil-dev libavfilter-dev libavdevice-dev
                  libswscale-dev libswresample-dev)
project_describe() {
  local doc=/usr/share/doc/ffmpeg/examples inc=/usr/include/x86_64-linux-gnu d
  [ -f "$inc/libavformat/avformat.h" ] && [ -d "$doc" ] \
    || { echo "the library's headers and examples are not installed ($inc/libavformat, $doc)" >&2; exit 1; }
  mkdir -p "$1/ffmpeg/include" "$1/ffmpeg/examples"
  for d in libavcodec libavdevice libavfilter libavformat libavutil libswresample libswscale; do
    cp -r "$inc/$d" "$1/ffmpeg/include/"
  done
  find "$doc" -maxdepth 1 -type f -name '*.c' -exec cp {} "$1/ffmpeg/examples/" \;
  truth_root="$1/ffmpeg"
  includes=("$1/ffmpeg/include")
  defines=()
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  cpp_compiling_units "$1/ffmpeg/examples" "-I$1/ffmpeg/include"
  find "$1/ffmpeg" -type f \( -name '*.h' -o -name '*.c' \) | LC_ALL=C sort > sources.lst
}

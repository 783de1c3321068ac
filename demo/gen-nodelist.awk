# Writes the body of the demo network's weekly nodelist (UTF-8, LF line ends);
# demo/gen-nodelist converts it and adds the header line and the end mark.
# Every system, place and person in it is invented. mawk-compatible.

# A small deterministic generator, so that every run gives the same list.
function rnd(n) { seed = (seed * 16807) % 2147483647; return seed % n }

function pick(list,    a, n) { n = split(list, a, " "); return a[rnd(n) + 1] }

function phone(cc, area, node) {
  return sprintf("%s-%s-555-%04d", cc, area, node * 7 % 10000)
}

function flags(    f, r) {
  r = rnd(10)
  if (r < 2) return "2400,MO"
  if (r < 3) return "9600,"                    # an empty flags field, as in real lists
  f = pick("XA XA XA XW CM,XA CM,XW")
  return pick("9600 9600 14400 14400 28800") "," f "," pick("V32B,V42B V32B,V42B,ZYX HST,V42B V34,V42B V32B")
}

function sysop_name(    f, l) {
  f = pick(FIRST); l = pick(LAST)
  if (rnd(25) == 0) f = substr(f, 1, 1) "." pick("J K M P R W") "."   # J.K._Hollander
  return f "_" l
}

function system_name() {
  return pick(ADJ) "_" pick(NOUN) pick("_BBS _BBS _BBS _Point _Line")
}

function place(net) { return net_place[net] }

# One plain entry (or Pvt/Hold/Down now and then) of net `net`.
function node_line(net, node, name, sysname,    kw, r) {
  r = rnd(40)
  kw = ""
  if (r == 0) kw = "Down"
  else if (r == 1) kw = "Hold"
  else if (r < 4) kw = "Pvt"
  if (sysname == "") sysname = system_name()
  if (name == "") name = sysop_name()
  if (kw == "Pvt")
    printf "Pvt,%d,%s,%s,%s,-Unpublished-,%s\n", node, sysname, place(net), name, flags()
  else
    printf "%s,%d,%s,%s,%s,%s,%s\n", kw, node, sysname, place(net), name,
      phone(net_cc[net], net_area[net], node), flags()
}

# A net: its host line, `count` nodes numbered upwards with the given known
# systems at their places, a hub halfway, and the point lists of its bosses.
function do_net(netnum, count, host_sysop, host_system, known,    k, n, i, kn, parts, node, done, sys, hub, left, town) {
  town = place(netnum); gsub(/_/, " ", town)
  printf ";\n; Net %d - %s\n;\n", netnum, town
  printf "Host,%d,%s,%s,%s,%s,%s\n", netnum, host_system, place(netnum), host_sysop,
    phone(net_cc[netnum], net_area[netnum], 0), "9600,CM,XA,V32B,V42B"
  delete at
  kn = split(known, parts, ";")
  for (i = 1; i <= kn; i++) {
    split(parts[i], f, "=")          # node=Sysop_Name=System_Name=keyword
    at[f[1] + 0] = parts[i]
  }
  node = 0; done = 0; left = kn
  hub = int(count / 2)
  if (known ~ /=Hub/) has_hub[netnum] = 1
  while (done < count || left > 0) {
    node += 1 + rnd(3)
    for (k in at) if (k + 0 <= node && !((k + 0) in printed)) { node = k + 0; break }
    if (node in at) {
      left--
      split(at[node], f, "=")
      if (f[4] == "Hub")
        printf "Hub,%d,%s,%s,%s,%s,%s\n", node, f[3], place(netnum), f[2],
          phone(net_cc[netnum], net_area[netnum], node), "9600,CM,XA,V32B,V42B"
      else if (f[4] != "")
        printf "%s,%d,%s,%s,%s,%s,%s\n", f[4], node, f[3], place(netnum), f[2],
          f[4] == "Pvt" ? "-Unpublished-" : phone(net_cc[netnum], net_area[netnum], node),
          "14400,XA,V32B,V42B"
      else
        printf ",%d,%s,%s,%s,%s,%s\n", node, f[3], place(netnum), f[2],
          phone(net_cc[netnum], net_area[netnum], node), "14400,CM,XA,V32B,V42B"
    } else if (done == hub && !has_hub[netnum]) {
      printf "Hub,%d,%s,%s,%s,%s,%s\n", node, system_name(), place(netnum), sysop_name(),
        phone(net_cc[netnum], net_area[netnum], node), "9600,CM,XA,V32B"
    } else {
      node_line(netnum, node, "", "")
    }
    printed[node] = 1
    done++
  }
  delete printed
}

# A point list: `Boss,zone:net/node`, then the points.
function boss(addr, net, points,    n, i, p, f) {
  printf "Boss,%s\n", addr
  n = split(points, p, ";")
  for (i = 1; i <= n; i++) {
    split(p[i], f, "=")              # point=Sysop_Name=System_Name[=Pvt]
    printf "%s,%d,%s,%s,%s,-Unpublished-,%s\n", f[4], f[1], f[3], place(net), f[2],
      pick("2400,MO 9600,MO 14400,MO 9600,V32B,MO")
  }
}

BEGIN {
  seed = 280194
  FIRST = "Anna Bram Carla Daan Eva Femke Gijs Hanna Ivo Joost Karin Lars Mira Noor Otto Pim Roos Sander Tessa Ulla Vera Willem Yara Jan Kees Lotte Maarten Nina Rik Sofie Thijs Inge Arend Bodil Egon Hilde Jorrit Klaas Liesbeth Moritz Oda Reinout Sietske Tjeerd Wolter"
  LAST = "Alderink Bosgraaf Dijkhuis Eelman Flikweert Grootveld Hazeveld Iedema Jorritsma Kloosterboer Lammerts Meinema Nijenhuis Oosterloo Postma Rietveld Smeding Talsma Uiterwijk Veenstra Wiersema Zijlstra Brouwers Kuipers Hofstede Mulderij Stoker Westerhof Bakels Draaijer Fennema Gorter Holwerda Kamminga Lindeboom Modderman Rozendal Schuring Tuinstra Venema Wubbolts Haanstra Kraaijeveld Sprenkeling Terpstra Boersema Lüttgens Brücker Möllering Ståhlberg Béranger"
  ADJ = "Blue Silver Quiet Old Rusty Windy Green Salty Northern Sleepy Foggy Little Golden Crooked Midnight Amber Copper Hidden Merry Stormy"
  NOUN = "Heron Anchor Lighthouse Tulip Windmill Dike Gull Lantern Beacon Harbour Orchard Canal Barge Marsh Willow Kettle Compass Owl Badger Reed"

  # country code and area code of each net's phone numbers, and its town
  split("130=1=308=Cold_Creek 131=1=402=Millbrook 203=46=91=Ålvik 210=47=71=Nesvik 240=49=831=Bergstadt 241=49=711=Tannenfeld 280=31=55=Harbourtown 281=31=57=Oldmill 282=31=23=Sandvoort 283=31=58=Wetterdam 284=31=59=Veenhoven 320=33=2=Saint-Aubrac 341=34=91=Villaseca 360=61=7=Tallowood", nets, " ")
  for (i in nets) {
    split(nets[i], f, "=")
    net_cc[f[1]] = f[2]; net_area[f[1]] = f[3]; net_place[f[1]] = f[4]
  }
  net_place[13] = "Plains"; net_cc[13] = 1; net_area[13] = 308
  net_place[20] = "Nordland"; net_cc[20] = 46; net_area[20] = 8
  net_place[24] = "Bergland"; net_cc[24] = 49; net_area[24] = 89
  net_place[28] = "Lowlands"; net_cc[28] = 31; net_area[28] = 20
  net_place[32] = "Sud-Ouest"; net_cc[32] = 33; net_area[32] = 5
  net_place[34] = "Meseta"; net_cc[34] = 34; net_area[34] = 92
  net_place[36] = "Southern_Coast"; net_cc[36] = 61; net_area[36] = 2

  print ";"
  print "; ----------------------------------------------------------------- Zone 1"
  print "Zone,1,DemoNet_Zone_1_Gate,Millbrook,Harlan_Pruitt,1-402-555-0001,9600,CM,XA,V32B,V42B"
  print "Region,13,Plains_Echo_Hub,Cold_Creek,Dale_Whitcombe,1-308-555-0013,9600,CM,XA,V32B"
  do_net(130, 12, "Corinne_Maddox", "Prairie_Net_Host", "22=Dale_Whitcombe=Prairie_Wind_BBS=")
  do_net(131, 10, "Harlan_Pruitt", "Millbrook_Hub", "")

  print ";"
  print "; ----------------------------------------------------------------- Zone 2"
  print "Zone,2,DemoNet_Zone_2_Gate,Harbourtown,Greet_Stallinga,31-55-555-0002,14400,CM,XA,V32B,V42B"
  print "Region,20,Nordic_Star,Ålvik,Bodil_Ståhlberg,46-91-555-0020,9600,CM,XA,V32B"
  do_net(203, 15, "Bodil_Ståhlberg", "Ålvik_Host", "77=Åsa_Lindqvist=Ålvik_Fyr=")
  do_net(210, 12, "Ingrid_Næss", "Fjordlys_Host", "9=Ingrid_Næss=Fjordlys_BBS=")
  print "Region,24,Bergland_Hub,Bergstadt,Jürgen_Haßler,49-831-555-0024,14400,CM,XA,V32B,V42B"
  do_net(240, 25, "Moritz_Brücker", "Bergstadt_Host", "5=Tobias_Reinholt=Reinholt_Relay=;19=Jürgen_Haßler=Haßlers_Höhle=;100=Egon_Möllering=Bergland_Relay=Hub")
  do_net(241, 18, "Hilde_Lüttgens", "Tannenfeld_Host", "60=Maren_Kessler=Kesslers_Keller=")
  print "Region,28,Lowlands_Region,Harbourtown,Greet_Stallinga,31-20-555-0028,14400,CM,XA,V32B,V42B"
  do_net(280, 40, "Nils_Overgaard", "Harbourtown_Host", "1=Henk_Bakkerveen=Lantern_Point_BBS=;5=Ruud_Kampstra=The_Boathouse=Hub;22=Dirk-Jan_Pol=Polder_Byte=;60=Henk_Bakkerveen=Lantern_Point_Line_2=Pvt;71=Maria_Theresia_van_Oosterhout-Bakker=The_Long_Name_BBS=")
  boss("2:280/1", 280, "1=Henk_Bakkerveen=Lantern_Test_Point=;3=Marijke_Dalstra=Kitchen_Table=;4=Annelies_Vreeburg=At_the_Dike=;7=Elin_Vasko=Lamplight=;9=Bas_Terlouw=Slate=;12=Pieter_Oomkes=Owls_Nest=;15=J.W._de_Haan=_=Pvt;18=Karin_Bosgraaf=_=;23=Anne_v.d._Berg=Dike_View=;31=Tjeerd_Talsma=_=")
  boss("2:280/5", 280, "1=Ruud_Kampstra=Boathouse_Test=;2=Sietske_Kampstra=Upper_Deck=;8=Lotte_Rietveld=Ferry_Point=")
  do_net(281, 20, "Wolter_Westerhof", "Oldmill_Host", "14=Gerrit_Hoekstra=Gerrits_Workbench=")
  boss("2:281/14", 281, "1=Gerrit_Hoekstra=Workbench_Test=;2=Jorrit_Hoekstra=Attic_Point=")
  do_net(282, 15, "Klaas_Terpstra", "Dune_Host", "3=Wim_Zandbergen=Dune_Top_BBS=")
  do_net(283, 15, "Inge_Kamminga", "Wetterdam_Host", "7=Frieda_Mulder=Mill_Pond_BBS=")
  boss("2:283/7", 283, "2=Reinout_Mulder=Pond_Side=;21=Elin_Vasko=Lamplight_Two=;40=Noor_Haanstra=_=")
  do_net(284, 15, "Arend_Boersema", "Veenhoven_Host", "31=Olaf_Brink=The_Cold_Solder_Joint=")
  boss("2:284/31", 284, "1=Olaf_Brink=Solder_Test=;6=Pim_Gorter=Iron_Point=;77=Roos_Fennema=_=")
  print "Region,32,Sud_Ouest_Hub,Saint-Aubrac,Hélène_Castagnac,33-5-555-0032,9600,CM,XA,V32B"
  do_net(320, 12, "Hélène_Castagnac", "Aubrac_Host", "40=François_Lemaître=Le_Grenier=")
  print "Region,34,Meseta_Hub,Villaseca,Ramón_Aguilera,34-92-555-0034,9600,CM,XA,V32B"
  do_net(341, 12, "Ramón_Aguilera", "Villaseca_Host", "12=José_Ferrández=El_Rincón_de_José=")

  print ";"
  print "; ----------------------------------------------------------------- Zone 3"
  print "Zone,3,DemoNet_Zone_3_Gate,Tallowood,Lachlan_Orr,61-7-555-0003,9600,CM,XA,V32B,V42B"
  print "Region,36,Southern_Coast_Hub,Tallowood,Bronwyn_Keats,61-2-555-0036,9600,CM,XA,V32B"
  do_net(360, 10, "Bronwyn_Keats", "Tallowood_Host", "8=Lachlan_Orr=Southern_Cross_Point=")
  print ";"
  print ";E End of the DemoNet nodelist"
}
